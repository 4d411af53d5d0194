#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds and reads resource files. Names are relative to the resource roots, searched in order;
// a name that would leave them (a ".." component, or an absolute path outside every root) is
// refused with a log line. Full paths handed out by fullPathForFilename are accepted back.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& roots);
    void addSearchPath(const std::string& root);
    // Back to the one root of start-up.
    void resetSearchPaths();
    const std::vector<std::string>& getSearchPaths() const { return _roots; }

    // The full path of an existing resource, or "" when it is missing or refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; empty when missing, refused or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The player's data folder, with a trailing slash, created on first use:
    // $KORVANE_DATA_DIR, else $XDG_DATA_HOME/korvane/, else ~/.local/share/korvane/.
    std::string getWritablePath() const;

private:
    FileUtils();
    bool isInsideRoots(const std::string& absolutePath) const;

    std::vector<std::string> _roots;
};

}  // namespace engine
