#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's persistent key/value store: a SQLite database in the data folder
// (FileUtils::getWritablePath). Every setter is one committed write, so a crash right after it
// returns loses nothing. A database that cannot be read is moved aside and a fresh one starts.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Closes the store; the next getInstance opens it again (tests use this to reopen).
    static void destroyInstance();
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
    // Writes are already durable; this folds the write-ahead log back into the database file.
    void flush();

    const std::string& getPath() const { return _path; }

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();
    bool open();
    bool prepareStatements();
    void closeDatabase();
    void moveAsideAndRestart(const char* reason);
    sqlite3_stmt* lookUp(const std::string& key);
    void write(const std::string& key, const void* bytes, int size, int type);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace engine
