#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's store: a SQLite database in the data folder, or one in memory only.
class SqliteSettingsStore : public SettingsStore {
public:
    // In memory when `path` is empty.
    explicit SqliteSettingsStore(const std::string& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<SettingsValue> find(const std::string& key) override;
    void write(const std::string& key, const SettingsValue& value) override;
    void remove(const std::string& key) override;
    void writeTogether(const std::function<void()>& writes) override;
    void flush() override;
    const std::string& path() const override { return _path; }
    bool isKeptOnDisk() const override { return _onDisk; }
    std::string takeUnkeptCause() override;
    std::string takeSetAsideCause() override { return std::exchange(_setAsideCause, ""); }
    // The data folder.
    std::string place() const override;

private:
    enum class Opened { Yes, Damaged, Unwritable };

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
        Change(const std::string& changedKey, std::optional<SettingsValue> newValue)
            : key(changedKey), value(std::move(newValue)) {}

        std::string key;
        std::optional<SettingsValue> value;  // none to delete the key
    };

    sqlite3_stmt* lookUp(const std::string& key);
    int apply(const Change& change);
    int upsert(const Change& change);
    int removeRow(const std::string& key);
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
    std::string _setAsideCause;
    int _groupDepth = 0;
    std::vector<Change> _groupChanges;
};

}  // namespace engine
