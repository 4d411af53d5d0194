#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SettingsStore;

// The player's persistent key/value store: a SQLite database in the data folder
// (FileUtils::getWritablePath) on the desktop, the page's local storage in a browser. Every setter
// is one committed write, so a crash right after it returns loses nothing; writes that only make
// sense together go in one group (writeTogether). A database that cannot be read is set aside under
// a name of its own and a fresh one starts. When the store cannot be written (a read-only folder or
// file, a data path that is no folder, a full disk), what it holds stays readable and changes are
// kept in memory until the game ends; the log says so once.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Closes the store; the next getInstance opens it again (tests use this to reopen).
    static void destroyInstance();
    // From the next getInstance on, a store that lives in memory only and starts empty: no file
    // is read, written or made, and the data folder is never looked at. For runs that must leave
    // the player's saves alone; false goes back to the file.
    static void setMemoryOnly(bool memoryOnly);
    static constexpr const char* kFileName = "settings.sqlite";

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    std::vector<uint8_t> getDataForKey(const std::string& key,
                                       const std::vector<uint8_t>& defaultValue = {});

    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const std::vector<uint8_t>& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Runs `writes` (setters and deletions) as one committed change: a crash or a disk that
    // fills up part way leaves the store with all of them or with none. Reads inside see the
    // writes made so far. A group inside a group joins it.
    void writeTogether(const std::function<void()>& writes);
    // Writes are already durable; this folds the write-ahead log back into the database file.
    void flush();

    const std::string& getPath() const;
    // False once changes last only until the game ends.
    bool isKeptOnDisk() const;
    // Why changes last only until the game ends (a data folder that is a file or read-only, a
    // full disk...), the first time it is asked for; "" after that, while they are kept on
    // disk, and for a store that lives in memory on purpose. For telling the player once.
    std::string takeUnkeptCause();
    // Why the saved settings could not be read (damaged, or no store of the game's), when
    // they were set aside and a fresh store started, the first time it is asked for; "" after
    // that, and when nothing was set aside. For telling the player once.
    std::string takeSetAsideCause();
    // Where the settings are kept, in words for the player: the data folder, or "this
    // browser".
    std::string getPlace() const;

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();

    std::unique_ptr<SettingsStore> _store;
};

}  // namespace engine
