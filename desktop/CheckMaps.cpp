/*
 * Runs each named map file through MapChecker and writes its findings as lines. The checker needs
 * the radius of the player's tank, so the game's tables and the tank sheet are loaded first. Each
 * map is then opened as a resource, with the search paths rearranged so that its own surroundings
 * come before the game's. Search paths and log printing are shared by the whole program; both are
 * changed here only for the length of the check.
 */
#include "CheckMaps.h"

#include <filesystem>
#include <ostream>

#include "data/DataManager.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "world/MapChecker.h"

namespace fs = std::filesystem;

namespace {

// The game's log would bury the findings; it stays quiet while the maps are checked.
class QuietLog {
public:
    // Tied to a scope, so that printing comes back on every way out of checkMaps, the early return
    // included.
    QuietLog() { engine::setLogPrinting(false); }
    ~QuietLog() { engine::setLogPrinting(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// A map file as a resource: the root above its folder, and the name below it.
std::pair<std::string, std::string> asResource(const std::string& file) {
    // For "/work/maps/map3.tmx" the root is "/work" and the name "maps/map3.tmx". Making the path
    // absolute first gives even a bare file name a folder.
    const fs::path path = fs::absolute(file).lexically_normal();
    const fs::path folder = path.parent_path();
    // A file right under the filesystem root has no named folder, so its name stands alone.
    if (folder.filename().empty()) {
        return {folder.string(), path.filename().string()};
    }
    return {folder.parent_path().string(), (folder.filename() / path.filename()).string()};
}

// Returns zero or less on failure, with the reason already written to `errors`; the caller only
// has to stop.
float tankRadius(std::ostream& errors) {
    if (!DataManager::getInstance()->init()) {
        errors << "korvane: cannot read the game's tables; point --resources at its resources\n";
        return 0.0f;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/tankSheet.plist");
    const float radius = MapChecker::levelPlayerRadius();
    if (radius <= 0.0f) {
        errors << "korvane: cannot find the player's tank picture in res/tankSheet.plist\n";
    }
    return radius;
}

}  // namespace

int checkMaps(const std::vector<std::string>& files, std::ostream& out, std::ostream& errors) {
    QuietLog quiet;
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    // A copy, from which the roots for each file are built afresh, so one map's folder is never
    // searched for the next.
    const std::vector<std::string> gameRoots = fileUtils->getSearchPaths();
    const float radius = tankRadius(errors);
    if (radius <= 0.0f) {
        return 1;
    }
    const MapChecker checker(radius);
    bool clean = true;
    for (const std::string& file : files) {
        std::error_code error;
        // With the error code given, a path that cannot be examined does not throw; it counts as
        // missing and the remaining files are still checked.
        if (!fs::is_regular_file(file, error)) {
            out << file << ": there is no such file\n";
            clean = false;
            continue;
        }
        auto [root, name] = asResource(file);
        std::vector<std::string> roots = {root};
        roots.insert(roots.end(), gameRoots.begin(), gameRoots.end());
        fileUtils->setSearchPaths(roots);
        for (const MapFinding& finding : checker.checkFile(name)) {
            out << MapChecker::format(file, finding) << '\n';
            clean = false;
        }
    }
    fileUtils->setSearchPaths(gameRoots);
    return clean ? 0 : 1;
}

CLI::App* addCheckMapCommand(CLI::App& program, std::vector<std::string>& files) {
    CLI::App* command = program.add_subcommand(
        "check-map", "Check map files against what the game needs; one line per finding");
    command->add_option("FILE", files, "A map file (mapN.tmx or levelN.tmx)")->required();
    // Options this command does not know are passed up to the program, so they may also be written
    // after "check-map".
    command->fallthrough();
    return command;
}
