#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

// A temporary folder that is the only resource root while it lives; tests write the files
// they need into it.
class ResourceFolder {
public:
    ResourceFolder() : _previousRoots(engine::FileUtils::getInstance()->getSearchPaths()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-res-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setSearchPaths({_root.string()});
    }
    ~ResourceFolder() {
        engine::FileUtils::getInstance()->setSearchPaths(_previousRoots);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::filesystem::path& path() const { return _root; }
    // The folder with a trailing slash, for joining names onto.
    std::string prefix() const { return _root.string() + "/"; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Where a resource of that name goes, its folder made.
    std::string path(const std::string& name) const {
        std::filesystem::path full = _root / name;
        std::filesystem::create_directories(full.parent_path());
        return full.string();
    }

private:
    std::vector<std::string> _previousRoots;
    std::filesystem::path _root;
};
