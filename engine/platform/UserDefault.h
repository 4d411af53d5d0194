#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's persistent key/value store: a SQLite database in the data folder
// (FileUtils::getWritablePath). Every setter is one committed write, so a crash right after it
// returns loses nothing; writes that only make sense together go in one group (writeTogether). A
// database that cannot be read is set aside under a name of its own and a fresh one starts. When
// the store cannot be written (a read-only folder or file, a data path that is no folder, a full
// disk), what it holds stays readable and changes are kept in memory until the game ends; the log
// says so once.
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

    const std::string& getPath() const { return _path; }
    // False once changes last only until the game ends.
    bool isKeptOnDisk() const { return _onDisk; }
    // Why changes last only until the game ends (a data folder that is a file or read-only, a
    // full disk...), the first time it is asked for; "" after that, while they are kept on
    // disk, and for a store that lives in memory on purpose. For telling the player once.
    std::string takeUnkeptCause();

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    enum class Opened { Yes, Damaged, Unwritable };

    UserDefault();
    void openStore();
    Opened openOnDisk();
    // Says why in `_problem`. Closes nothing: the handle may still serve to copy what it reads.
    Opened failedOpen(int code);
    bool prepareStatements();
    void closeDatabase();
    // False, with the reason in `_problem`, when the file could not be moved.
    bool moveAside();
    // Goes on with an in-memory copy of whatever the file still gives; `why` for the log, and
    // `cause` for the player too.
    void keepInMemory(const std::string& why, const std::string& cause);
    // After the disk refused the last write.
    void keepInMemoryAfterRefusal();
    // An empty store in memory, or none when SQLite cannot make one.
    static sqlite3* openMemory();
    // The table and statements on `_db`, whichever kind it is.
    void prepareStore();
    // One setter's or deletion's effect, kept whole so that a group can make it again.
    struct Change {
        Change(const std::string& changedKey, int valueType) : key(changedKey), type(valueType) {}

        std::string key;
        int type;  // SQLite's type of the value, or SQLITE_NULL to delete the key
        int64_t integer = 0;
        double real = 0.0;
        std::string bytes;
    };

    sqlite3_stmt* lookUp(const std::string& key);
    int apply(const Change& change);
    int upsert(const Change& change);
    int remove(const std::string& key);
    // Makes a change; one the disk refuses moves the store into memory and is made again
    // there, with the rest of its group.
    void make(const Change& change);
    // Ends the outermost group: commits it, or makes it again in memory when the disk refuses.
    void commitGroup();
    // After the disk refused a write of the open group: the store in memory, with the group's
    // changes on it.
    void moveGroupIntoMemory();
    bool inGroup() const { return _groupDepth > 0; }

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _onDisk = false;
    std::string _problem;
    std::string _unkeptCause;
    bool _unkeptCauseTaken = false;
    int _groupDepth = 0;
    std::vector<Change> _groupChanges;
};

}  // namespace engine
