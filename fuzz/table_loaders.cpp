// Any bytes as a configuration table, through every loader and the look-ups after it.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/DataManager.h"

namespace {

// Set once at start-up and overwritten by each input. Its folder is the search path, so the
// loaders reach the same file by its bare name.
std::filesystem::path tablePath;

template <class Record>
unsigned touch(const Record* row) {
    // A null row is an accepted answer; a non-null one is dereferenced, so a bad pointer gets
    // noticed.
    return row == nullptr ? 0u : row->ID;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    tablePath = makeResourceRoot() / "table.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeFile(tablePath, data, size);
    DataManager* tables = DataManager::getInstance();
    tables->loadLevelFromFile("table.json");
    tables->loadTankFromFile("table.json");
    tables->loadLevelTankFromFile("table.json");
    tables->loadBlockFromFile("table.json");
    tables->loadSkinFromFile("table.json");

    // Volatile makes the compiler keep the reads, whose sum is otherwise unused.
    volatile unsigned sink = 0;
    // UINT_MAX also probes index arithmetic: adding one wraps it to 0.
    for (unsigned index : {0u, 1u, UINT_MAX}) {
        sink = sink + touch(tables->getLevelProperty(index)) +
               touch(tables->getTankProperty(index)) + touch(tables->getLevelTankProperty(index)) +
               touch(tables->getBlockProperty(index)) + touch(tables->getSkinProperty(index)) +
               touch(tables->getTankPropertyById(index)) +
               touch(tables->getSkinPropertyById(index));
    }
    sink = sink + static_cast<unsigned>(tables->getSkinIndexBySkinResID(0));
    return 0;
}
