#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

UserDefault*& instanceSlot() {
    static UserDefault* instance = nullptr;
    return instance;
}

bool runScript(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// True when the file is a readable, intact database.
bool passesIntegrityCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return false;
    }
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

// Resets the look-up statement when a read is done, so no read transaction stays open.
class FinishedRead {
public:
    explicit FinishedRead(sqlite3_stmt* statement) : _statement(statement) {}
    ~FinishedRead() {
        if (_statement != nullptr) {
            sqlite3_reset(_statement);
        }
    }
    FinishedRead(const FinishedRead&) = delete;
    FinishedRead& operator=(const FinishedRead&) = delete;

private:
    sqlite3_stmt* _statement;
};

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (instanceSlot() == nullptr) {
        instanceSlot() = new UserDefault();
    }
    return instanceSlot();
}

void UserDefault::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

UserDefault::UserDefault() : _path(FileUtils::getInstance()->getWritablePath() + kFileName) {
    if (!open()) {
        moveAsideAndRestart("it cannot be read");
    }
}

UserDefault::~UserDefault() {
    closeDatabase();
}

bool UserDefault::open() {
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    // WAL keeps each committed write in the log file at once; a killed process loses none.
    return passesIntegrityCheck(_db) && runScript(_db, "PRAGMA journal_mode=WAL") &&
           runScript(_db, "PRAGMA synchronous=NORMAL") &&
           runScript(_db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value)") &&
           prepareStatements();
}

bool UserDefault::prepareStatements() {
    return sqlite3_prepare_v2(_db, "SELECT value FROM data WHERE key = ?1", -1, &_select,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1,
                              &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM data WHERE key = ?1", -1, &_delete, nullptr) ==
               SQLITE_OK;
}

void UserDefault::closeDatabase() {
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db != nullptr) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

void UserDefault::moveAsideAndRestart(const char* reason) {
    closeDatabase();
    std::string aside = _path + ".broken-" + std::to_string(std::time(nullptr));
    std::error_code error;
    fs::rename(_path, aside, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::remove(_path + suffix, error);
    }
    log("UserDefault: the settings file %s was moved to %s because %s; starting afresh",
        _path.c_str(), aside.c_str(), reason);
    if (!open()) {
        // Nowhere to keep settings on disk: keep them for this run at least.
        closeDatabase();
        log("UserDefault: cannot create %s; settings last only until the game ends", _path.c_str());
        sqlite3_open(":memory:", &_db);
        runScript(_db, "CREATE TABLE data(key TEXT PRIMARY KEY, value)");
        prepareStatements();
    }
}

sqlite3_stmt* UserDefault::lookUp(const std::string& key) {
    if (_select == nullptr) {
        return nullptr;
    }
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(_select) == SQLITE_ROW ? _select : nullptr;
}

void UserDefault::write(const std::string& key, const void* bytes, int size, int type) {
    if (_upsert == nullptr) {
        return;
    }
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    switch (type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(_upsert, 2, *static_cast<const int64_t*>(bytes));
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(_upsert, 2, *static_cast<const double*>(bytes));
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(_upsert, 2, static_cast<const char*>(bytes), size, SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_blob(_upsert, 2, bytes, size, SQLITE_TRANSIENT);
            break;
    }
    int result = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (result != SQLITE_DONE) {
        log("UserDefault: could not store \"%s\": %s", key.c_str(), sqlite3_errmsg(_db));
    }
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    return row ? static_cast<int>(sqlite3_column_int64(row, 0)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    return row ? static_cast<float>(sqlite3_column_double(row, 0)) : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    return row ? sqlite3_column_int64(row, 0) != 0 : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    if (row == nullptr) {
        return defaultValue;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)))
                : std::string();
}

std::vector<uint8_t> UserDefault::getDataForKey(const std::string& key,
                                                const std::vector<uint8_t>& defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    if (row == nullptr) {
        return defaultValue;
    }
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(row, 0));
    return bytes ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(row, 0))
                 : std::vector<uint8_t>();
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    int64_t wide = value;
    write(key, &wide, 0, SQLITE_INTEGER);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    double wide = value;
    write(key, &wide, 0, SQLITE_FLOAT);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, value.data(), static_cast<int>(value.size()), SQLITE_TEXT);
}

void UserDefault::setDataForKey(const std::string& key, const std::vector<uint8_t>& value) {
    write(key, value.data(), static_cast<int>(value.size()), SQLITE_BLOB);
}

bool UserDefault::hasKey(const std::string& key) {
    FinishedRead finished(_select);
    return lookUp(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (_delete == nullptr) {
        return;
    }
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(_delete);
    sqlite3_reset(_delete);
}

void UserDefault::flush() {
    if (_db != nullptr) {
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace engine
