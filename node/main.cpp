// The game's headless commands as a program for node: `korvane sim` and `korvane check-map` of
// the desktop program, over the same game core compiled to WebAssembly and the same content,
// packed into the program's own file system. The machine's folders are reachable under their
// own names, so files named on the command line are found as the desktop program finds them.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "CheckMaps.h"
#include "SimCommand.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"

namespace {

// Where the build packs the generated resources.
constexpr const char* kPackedResources = "/Resources";

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Korvane's headless commands, in WebAssembly under node");
    int64_t seed = -1;
    std::string dataDir;
    std::string resources = kPackedResources;
    cli.add_option("--seed", seed, "Seed of the random generator")
        ->check(CLI::Range(int64_t{0}, int64_t{UINT32_MAX}));
    cli.add_option("--data-dir", dataDir, "Folder of the settings and progress");
    cli.add_option("--resources", resources, "Folder of the game's resources")
        ->capture_default_str();
    cli.require_subcommand(1);
    std::vector<std::string> mapFiles;
    CLI::App* checkMap = addCheckMapCommand(cli, mapFiles);
    SimCommand sim(cli);
    CLI11_PARSE(cli, argc, argv);

    if (seed >= 0) {
        engine::Random::seed(static_cast<uint32_t>(seed));
    }
    engine::FileUtils::getInstance()->setSearchPaths({resources});
    if (!dataDir.empty()) {
        setenv("KORVANE_DATA_DIR", dataDir.c_str(), 1);
    }
    if (*checkMap) {
        return checkMaps(mapFiles, std::cout, std::cerr);
    }
    return sim.run();
}
