/*
 * Turns resource names into full paths by trying each root in order. The existence check and both
 * readers go through that same lookup, so a name refused by one is refused by all, and a missing
 * resource comes back as an empty result. Roots are stored with a trailing slash, which lets a
 * root and a name be joined as plain strings. The writable folder is worked out separately, from
 * the environment.
 */
#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Compares whole components: "a/../b" is caught, while a file named "a..b" is not.
bool hasParentStep(const fs::path& path) {
    for (const fs::path& part : path) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

// Goes component by component, because a plain prefix test would take "/res2/a" to be inside
// "/res". A path equal to the root counts as within it.
bool isWithin(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // the empty element a trailing slash leaves
        }
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

// Resolves links in the part of the path that exists and tolerates a missing tail. Both sides of
// the comparison in isInsideRoots pass through here, so a root reached by a link still matches.
fs::path canonicalOrLexical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

std::string defaultRoot() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        // With no executable path to go by, the folder is taken relative to the working directory.
        return "Resources/";
    }
    return (exe.parent_path() / "Resources").string() + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _roots{defaultRoot()} {}

void FileUtils::resetSearchPaths() {
    _roots = {defaultRoot()};
}

// A list with no usable entry leaves no roots at all, and relative names are then not found.
void FileUtils::setSearchPaths(const std::vector<std::string>& roots) {
    _roots.clear();
    for (const std::string& root : roots) {
        addSearchPath(root);
    }
}

void FileUtils::addSearchPath(const std::string& root) {
    if (root.empty()) {
        return;
    }
    _roots.push_back(root.back() == '/' ? root : root + "/");
}

bool FileUtils::isInsideRoots(const std::string& absolutePath) const {
    fs::path path = canonicalOrLexical(absolutePath);
    for (const std::string& root : _roots) {
        if (isWithin(path, canonicalOrLexical(fs::absolute(root)))) {
            return true;
        }
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    fs::path path(name);
    if (hasParentStep(path) || (path.is_absolute() && !isInsideRoots(name))) {
        log("FileUtils: refused the resource name \"%s\": it leaves the resource folders",
            name.c_str());
        return std::string();
    }
    std::error_code error;
    if (path.is_absolute()) {
        // The error_code overload returns false on failure instead of throwing, and a folder of
        // that name does not count as a resource.
        return fs::is_regular_file(path, error) ? name : std::string();
    }
    for (const std::string& root : _roots) {
        std::string candidate = root + name;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return {};
    }
    // In one read of the size the file has when opened: byte by byte, a sheet's picture cost
    // an unoptimised build a good share of a test's start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file's size; one that failed to
    // open counts as size 0.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // If the file shrank after its size was taken, the read comes up short and the unread zero
    // bytes are cut off.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getDataFromFile(name);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    fs::path folder;
    // A variable that is set but empty is treated as unset, here and in the two tests after it.
    if (const char* dataDir = std::getenv("KORVANE_DATA_DIR"); dataDir != nullptr && *dataDir) {
        folder = dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg) {
        folder = fs::path(xdg) / "korvane";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home) {
        folder = fs::path(home) / ".local" / "share" / "korvane";
    } else {
        folder = fs::temp_directory_path() / "korvane";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // A failure is only logged and the path is returned all the same, so the caller meets the
    // problem when it writes.
    if (error) {
        log("FileUtils: cannot create the data folder %s: %s", folder.c_str(),
            error.message().c_str());
    }
    std::string result = folder.string();
    return result.back() == '/' ? result : result + "/";
}

}  // namespace engine
