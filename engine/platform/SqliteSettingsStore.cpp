#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

bool runScript(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_OK for a readable, intact database, SQLITE_CORRUPT when the check finds faults, or the
// error that stopped it.
int integrityCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return sqlite3_errcode(db);
    }
    int step = sqlite3_step(check);
    int result = sqlite3_errcode(db);
    if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        result = text != nullptr && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return result;
}

// No `data` table yet, or one whose key is unique, as every store of the game's has it. In a
// table of another shape each write would add a row beside the old one, and reads would go on
// finding the first.
bool hasStoreShape(sqlite3* db) {
    static const char* const kShape =
        "SELECT NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'data')"
        " OR ((SELECT count(*) FROM pragma_table_info('data') WHERE name IN ('key', 'value')) = 2"
        " AND EXISTS (SELECT 1 FROM pragma_index_list('data') AS i WHERE i.\"unique\""
        " AND (SELECT group_concat(name) FROM pragma_index_info(i.name)) = 'key'))";
    sqlite3_stmt* query = nullptr;
    bool shaped = sqlite3_prepare_v2(db, kShape, -1, &query, nullptr) == SQLITE_OK &&
                  sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 1;
    sqlite3_finalize(query);
    return shaped;
}

// The file cannot take writes any more; a busy or locked store, held by another process for a
// while, may take the next one.
bool diskRefusesWrites(int code) {
    switch (code & 0xFF) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// Copies a whole intact database into another one.
bool copyStore(sqlite3* from, sqlite3* to) {
    if (from == nullptr || integrityCheck(from) != SQLITE_OK) {
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        return false;
    }
    int result = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return result == SQLITE_DONE;
}

// A file name as a URI: the characters a URI gives a meaning of its own are escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// A handle that only reads the file, or null. In a folder it may not write to, SQLite cannot
// make the shared-memory file a write-ahead log needs, and reads the file as unchanging instead.
sqlite3* openReadOnly(const std::string& path) {
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((fileUri(path) + query).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            integrityCheck(db) == SQLITE_OK) {
            return db;
        }
        sqlite3_close(db);
    }
    return nullptr;
}

// The bytes of the row's value that `data` points at, if any.
std::string columnBytes(sqlite3_stmt* row, const void* data) {
    return data != nullptr ? std::string(static_cast<const char*>(data),
                                         static_cast<size_t>(sqlite3_column_bytes(row, 0)))
                           : std::string();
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

std::unique_ptr<SettingsStore> SettingsStore::open(bool memoryOnly) {
    return std::make_unique<SqliteSettingsStore>(
        memoryOnly ? "" : FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName);
}

SqliteSettingsStore::SqliteSettingsStore(const std::string& path) : _path(path) {
    if (_path.empty()) {
        _db = openMemory();
        prepareStore();
        return;
    }
    openStore();
}

sqlite3* SqliteSettingsStore::openMemory() {
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return nullptr;
    }
    return memory;
}

void SqliteSettingsStore::prepareStore() {
    if (_db != nullptr) {
        // A copy of a foreign table would lose changes as the file would; it holds nothing of
        // the game's.
        if (!hasStoreShape(_db)) {
            runScript(_db, "DROP TABLE data");
        }
        runScript(_db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value)");
        prepareStatements();
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    closeDatabase();
}

void SqliteSettingsStore::openStore() {
    std::error_code error;
    if (fs::is_regular_file(_path, error) && fs::file_size(_path, error) == 0) {
        log("UserDefault: the settings file %s is empty; it starts as a new store", _path.c_str());
    }
    Opened opened = openOnDisk();
    if (opened == Opened::Damaged) {
        if (!moveAside()) {
            keepInMemory("the settings file " + _path + " cannot be read, nor moved aside",
                         _problem);
            return;
        }
        opened = openOnDisk();
    }
    if (opened != Opened::Yes) {
        keepInMemory("cannot keep settings in " + _path, _problem);
    }
}

SqliteSettingsStore::Opened SqliteSettingsStore::openOnDisk() {
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return failedOpen(SQLITE_CANTOPEN);
    }
    sqlite3_busy_timeout(_db, 2000);
    // SQLite quietly opens a write-protected file for reading only.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        _problem = "the file is read-only";
        return Opened::Unwritable;
    }
    int check = integrityCheck(_db);
    if (check != SQLITE_OK) {
        return failedOpen(check);
    }
    if (!hasStoreShape(_db)) {
        _problem = "its data table has no unique key, so it is not a store of the game's";
        return Opened::Damaged;
    }
    // WAL keeps each committed write in the log file at once; a killed process loses none.
    if (!runScript(_db, "PRAGMA journal_mode=WAL") ||
        !runScript(_db, "PRAGMA synchronous=NORMAL") ||
        !runScript(_db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value)") ||
        !prepareStatements()) {
        return failedOpen(sqlite3_errcode(_db));
    }
    _onDisk = true;
    return Opened::Yes;
}

SqliteSettingsStore::Opened SqliteSettingsStore::failedOpen(int code) {
    code &= 0xFF;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        _problem = code == SQLITE_CORRUPT ? "it is damaged" : "it is not a database";
        return Opened::Damaged;
    }
    // The file system says more than SQLite's "unable to open database file".
    fs::path folder = fs::path(_path).parent_path();
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        _problem = "the data folder " + folder.string() + " is a file";
    } else if (::access(folder.c_str(), W_OK) != 0) {
        // Only a folder that is there and refuses writes is read-only; a symlink loop or a
        // missing parent is named as the system names it.
        const int cause = errno;
        if (cause == EACCES || cause == EROFS || cause == EPERM) {
            _problem = "the data folder is read-only";
        } else if (cause == ELOOP) {
            _problem = "the data folder's path is a loop of symbolic links";
        } else {
            _problem = "the data folder cannot be used (" + std::string(std::strerror(cause)) + ")";
        }
    } else {
        _problem = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
    }
    return Opened::Unwritable;
}

bool SqliteSettingsStore::prepareStatements() {
    return sqlite3_prepare_v2(_db, "SELECT value FROM data WHERE key = ?1", -1, &_select,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1,
                              &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM data WHERE key = ?1", -1, &_delete, nullptr) ==
               SQLITE_OK;
}

void SqliteSettingsStore::closeDatabase() {
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db != nullptr) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    _onDisk = false;
}

bool SqliteSettingsStore::moveAside() {
    closeDatabase();
    // Named by the second, and numbered when another store was set aside within the same one.
    std::string base = _path + ".broken-" + std::to_string(Clock::nowMillis() / 1000);
    std::string aside = base;
    std::error_code error;
    for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::string reason = _problem;
    fs::rename(_path, aside, error);
    if (error) {
        _problem = reason + "; " + error.message();
        return false;
    }
    // The write-ahead log may hold the last writes; it stays with its database.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(_path + suffix, error)) {
            fs::rename(_path + suffix, aside + suffix, error);
        }
    }
    log("UserDefault: the settings file %s was moved to %s because %s; starting afresh",
        _path.c_str(), aside.c_str(), reason.c_str());
    _setAsideCause = reason;
    return true;
}

void SqliteSettingsStore::keepInMemory(const std::string& why, const std::string& cause) {
    _unkeptCause = cause;
    sqlite3* memory = openMemory();
    // What the file holds is still the player's: read it through the open handle, or else
    // through one that only reads.
    bool copied = memory != nullptr && copyStore(_db, memory);
    closeDatabase();
    if (memory != nullptr && !copied) {
        sqlite3* reader = openReadOnly(_path);
        copied = copyStore(reader, memory);
        sqlite3_close(reader);
    }
    _db = memory;
    prepareStore();
    log("UserDefault: %s (%s); %s, and changes last only until the game ends", why.c_str(),
        cause.c_str(),
        copied ? "the saved settings are still read" : "starting with no saved settings");
}

sqlite3_stmt* SqliteSettingsStore::lookUp(const std::string& key) {
    if (_select == nullptr) {
        return nullptr;
    }
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(_select) == SQLITE_ROW ? _select : nullptr;
}

void SqliteSettingsStore::make(const Change& change) {
    if (inGroup()) {
        _groupChanges.push_back(change);
    }
    int result = apply(change);
    if (result != SQLITE_DONE && _onDisk && diskRefusesWrites(result)) {
        if (inGroup()) {
            moveGroupIntoMemory();
            return;
        }
        keepInMemoryAfterRefusal();
        result = apply(change);
    }
    if (result != SQLITE_DONE) {
        log("UserDefault: could not change \"%s\": %s", change.key.c_str(),
            _db != nullptr ? sqlite3_errmsg(_db) : "there is no store");
    }
}

void SqliteSettingsStore::writeTogether(const std::function<void()>& writes) {
    if (!inGroup() && _db != nullptr && !runScript(_db, "BEGIN IMMEDIATE") && _onDisk &&
        diskRefusesWrites(sqlite3_errcode(_db))) {
        keepInMemoryAfterRefusal();
    }
    ++_groupDepth;
    writes();
    if (--_groupDepth == 0) {
        commitGroup();
    }
}

void SqliteSettingsStore::commitGroup() {
    if (_db != nullptr && sqlite3_get_autocommit(_db) == 0 && !runScript(_db, "COMMIT")) {
        if (_onDisk && diskRefusesWrites(sqlite3_errcode(_db))) {
            moveGroupIntoMemory();
            runScript(_db, "COMMIT");
        } else {
            log("UserDefault: could not commit changes made together to %s (%s); none is kept",
                _path.c_str(), sqlite3_errmsg(_db));
            runScript(_db, "ROLLBACK");
        }
    }
    _groupChanges.clear();
}

void SqliteSettingsStore::keepInMemoryAfterRefusal() {
    keepInMemory("cannot write the settings file " + _path, sqlite3_errmsg(_db));
}

void SqliteSettingsStore::moveGroupIntoMemory() {
    // The file keeps what it had before the group; the copy in memory takes the group again.
    const std::string cause = sqlite3_errmsg(_db);
    runScript(_db, "ROLLBACK");
    keepInMemory("cannot write the settings file " + _path, cause);
    if (_db == nullptr) {
        return;
    }
    runScript(_db, "BEGIN");
    for (const Change& change : _groupChanges) {
        if (apply(change) != SQLITE_DONE) {
            log("UserDefault: could not change \"%s\": %s", change.key.c_str(),
                sqlite3_errmsg(_db));
        }
    }
}

int SqliteSettingsStore::apply(const Change& change) {
    return change.value ? upsert(change) : removeRow(change.key);
}

int SqliteSettingsStore::upsert(const Change& change) {
    if (_upsert == nullptr) {
        return SQLITE_MISUSE;
    }
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_TRANSIENT);
    const SettingsValue& value = *change.value;
    const int size = static_cast<int>(value.bytes.size());
    switch (value.kind) {
        case SettingsValue::Kind::Integer:
            sqlite3_bind_int64(_upsert, 2, value.integer);
            break;
        case SettingsValue::Kind::Real:
            sqlite3_bind_double(_upsert, 2, value.real);
            break;
        case SettingsValue::Kind::Text:
            sqlite3_bind_text(_upsert, 2, value.bytes.data(), size, SQLITE_TRANSIENT);
            break;
        case SettingsValue::Kind::Bytes:
            sqlite3_bind_blob(_upsert, 2, value.bytes.data(), size, SQLITE_TRANSIENT);
            break;
    }
    int result = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    return result;
}

int SqliteSettingsStore::removeRow(const std::string& key) {
    if (_delete == nullptr) {
        return SQLITE_MISUSE;
    }
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int result = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    return result;
}

std::optional<SettingsValue> SqliteSettingsStore::find(const std::string& key) {
    sqlite3_stmt* row = lookUp(key);
    FinishedRead finished(_select);
    if (row == nullptr) {
        return std::nullopt;
    }
    SettingsValue value;
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER:
            value.integer = sqlite3_column_int64(row, 0);
            break;
        case SQLITE_FLOAT:
            value.kind = SettingsValue::Kind::Real;
            value.real = sqlite3_column_double(row, 0);
            break;
        case SQLITE_TEXT:
            value.kind = SettingsValue::Kind::Text;
            value.bytes = columnBytes(row, sqlite3_column_text(row, 0));
            break;
        case SQLITE_BLOB:
            value.kind = SettingsValue::Kind::Bytes;
            value.bytes = columnBytes(row, sqlite3_column_blob(row, 0));
            break;
        default:
            // A NULL a foreign tool left reads as nothing, as an empty value.
            value.kind = SettingsValue::Kind::Bytes;
            break;
    }
    return value;
}

void SqliteSettingsStore::write(const std::string& key, const SettingsValue& value) {
    make(Change(key, value));
}

void SqliteSettingsStore::remove(const std::string& key) {
    make(Change(key, std::nullopt));
}

std::string SqliteSettingsStore::place() const {
    return fs::path(_path).parent_path().string();
}

std::string SqliteSettingsStore::takeUnkeptCause() {
    if (_onDisk || _path.empty() || _unkeptCauseTaken) {
        return "";
    }
    _unkeptCauseTaken = true;
    return _unkeptCause;
}

void SqliteSettingsStore::flush() {
    // A group's changes reach the database file only once it is committed.
    if (_db != nullptr && !inGroup()) {
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace engine
