/*
 * Reduces the game's content files to one number and compares it with the number a replay was
 * recorded on. `files` fixes which resources count and in what order, `compute` feeds them to a
 * `StateDigest`, and `refusal` turns a mismatch into a message.
 */
#include "replay/ContentDigest.h"

#include "data/UserData.h"
#include "engine/io/FileUtils.h"
#include "replay/StateDigest.h"
#include "world/TileMap.h"

const std::vector<std::string>& ContentDigest::files() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {
            "datas/game.json",      "datas/block.json",    "datas/tank.json",
            "datas/levelTank.json", "datas/skinShop.json", "res/uiSheet.plist",
            "res/ui1Sheet.plist",   "res/tankSheet.plist", "res/shadowSheet.plist",
            "res/name.txt",
        };
        for (int chunk = 1; chunk <= TileMap::kArenaChunkFiles; ++chunk) {
            list.push_back("maps/map" + std::to_string(chunk) + ".tmx");
        }
        for (int stage = 1; stage <= kStageCount; ++stage) {
            list.push_back("maps/level" + std::to_string(stage) + ".tmx");
        }
        return list;
    }();
    return names;
}

uint64_t ContentDigest::compute() {
    StateDigest digest;
    engine::FileUtils* resources = engine::FileUtils::getInstance();
    for (const std::string& name : files()) {
        digest.add(name);
        const bool present = resources->isFileExist(name);
        // The flag keeps a missing file (0) apart from an empty one, which feeds in 1 and then a
        // size of 0.
        digest.add(present ? 1 : 0);
        if (present) {
            const std::vector<uint8_t> bytes = resources->getDataFromFile(name);
            // The size goes ahead of the bytes, so that the sequence fed in shows where each file
            // ends.
            digest.add(static_cast<int>(bytes.size()));
            digest.add(bytes.data(), bytes.size());
        }
    }
    return digest.value();
}

std::string ContentDigest::refusal(uint64_t recorded, const std::string& name) {
    // Computed afresh at each call, which reads every listed file that is present.
    const uint64_t current = compute();
    if (current == recorded) {
        return std::string();
    }
    return "the replay " + name + " was recorded on other game content (digest " +
           StateDigest::toHex(recorded) + ", this build's " + StateDigest::toHex(current) +
           ") and would play another battle";
}
