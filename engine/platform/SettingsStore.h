#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A value as a setter gave it.
struct SettingsValue {
    enum class Kind { Integer, Real, Text, Bytes };

    Kind kind = Kind::Integer;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // Text and Bytes
};

// Where UserDefault keeps its values: a SQLite file on the desktop, the page's storage in a
// browser. Each platform's store has the promises UserDefault makes: a setter is one committed
// write, a group lands whole or not at all, a damaged store is set aside and a fresh one starts,
// and a store that cannot be written keeps changes in memory and says why once.
class SettingsStore {
public:
    // The platform's store; one in memory only, that reads and writes nothing, for `memoryOnly`.
    static std::unique_ptr<SettingsStore> open(bool memoryOnly);

    virtual ~SettingsStore() = default;
    virtual std::optional<SettingsValue> find(const std::string& key) = 0;
    virtual void write(const std::string& key, const SettingsValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void writeTogether(const std::function<void()>& writes) = 0;
    virtual void flush() = 0;
    virtual const std::string& path() const = 0;
    virtual bool isKeptOnDisk() const = 0;
    virtual std::string takeUnkeptCause() = 0;
    virtual std::string takeSetAsideCause() = 0;
    virtual std::string place() const = 0;
};

}  // namespace engine
