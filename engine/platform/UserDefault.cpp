/*
 * Keeps one process-wide settings object and turns typed getters and setters into reads and writes
 * of tagged values in a SettingsStore. A setter stores its value under one kind, and a getter
 * converts whatever kind it finds, so a key may be read as another type than it was written. The
 * default comes back just when the key is missing, not when a conversion fails. The memory-only
 * choice has to be made before the instance is created.
 */
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

// Returned by reference, so getInstance and destroyInstance assign through it.
UserDefault*& instanceSlot() {
    static UserDefault* instance = nullptr;
    return instance;
}

// Read just by the constructor, so a change leaves a live instance on the store it already opened.
bool& memoryOnlySlot() {
    static bool memoryOnly = false;
    return memoryOnly;
}

// A value read as a number of another kind converts as SQLite converts it: text gives its
// leading number, a real its integer part.
int64_t asInteger(const SettingsValue& value) {
    switch (value.kind) {
        case SettingsValue::Kind::Integer:
            return value.integer;
        case SettingsValue::Kind::Real:
            // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
            return static_cast<int64_t>(value.real);
        default:
            // Text and bytes both come here: "12abc" gives 12, and "abc" gives 0 rather than the
            // caller's default.
            return std::strtoll(value.bytes.c_str(), nullptr, 10);
    }
}

double asReal(const SettingsValue& value) {
    switch (value.kind) {
        case SettingsValue::Kind::Integer:
            return static_cast<double>(value.integer);
        case SettingsValue::Kind::Real:
            return value.real;
        default:
            return std::strtod(value.bytes.c_str(), nullptr);
    }
}

// As SQLite writes a real: fifteen digits, and ".0" after a whole number.
std::string realAsText(double real) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", real);
    std::string written = text;
    // Only digits and a minus mean that nothing marks the number as real, so 3 becomes "3.0". A
    // point or an exponent is left as written: 0.5 stays "0.5" and 1e20 stays "1e+20".
    if (written.find_first_not_of("-0123456789") == std::string::npos) {
        written += ".0";
    }
    return written;
}

std::string asText(const SettingsValue& value) {
    switch (value.kind) {
        case SettingsValue::Kind::Integer:
            return std::to_string(value.integer);
        case SettingsValue::Kind::Real:
            return realAsText(value.real);
        default:
            return value.bytes;
    }
}

SettingsValue integerValue(int64_t integer) {
    SettingsValue value;
    value.kind = SettingsValue::Kind::Integer;
    value.integer = integer;
    return value;
}

SettingsValue bytesValue(SettingsValue::Kind kind, std::string bytes) {
    SettingsValue value;
    value.kind = kind;
    value.bytes = std::move(bytes);
    return value;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (instanceSlot() == nullptr) {
        instanceSlot() = new UserDefault();
    }
    return instanceSlot();
}

void UserDefault::destroyInstance() {
    // Deleting the instance destroys its store too, and pointers from earlier getInstance calls
    // dangle. Clearing the slot lets the next call build a new one.
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void UserDefault::setMemoryOnly(bool memoryOnly) {
    memoryOnlySlot() = memoryOnly;
}

UserDefault::UserDefault() : _store(SettingsStore::open(memoryOnlySlot())) {}

// Defaulted here because the header only forward-declares SettingsStore, and unique_ptr needs the
// complete type to delete it.
UserDefault::~UserDefault() = default;

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const auto value = _store->find(key);
    return value ? static_cast<int>(asInteger(*value)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const auto value = _store->find(key);
    return value ? static_cast<float>(asReal(*value)) : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const auto value = _store->find(key);
    // Goes through the integer, so a real 0.5 is cut to 0 and reads as false, as does the text
    // "true".
    return value ? asInteger(*value) != 0 : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const auto value = _store->find(key);
    return value ? asText(*value) : defaultValue;
}

std::vector<uint8_t> UserDefault::getDataForKey(const std::string& key,
                                                const std::vector<uint8_t>& defaultValue) {
    const auto value = _store->find(key);
    if (!value) {
        return defaultValue;
    }
    // A number gives the characters of its text: the integer 42 becomes the two bytes '4' and '2'.
    const std::string bytes = asText(*value);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _store->write(key, integerValue(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    SettingsValue real;
    real.kind = SettingsValue::Kind::Real;
    // Widened to double exactly, so 0.1f read back as a string gives "0.100000001490116".
    real.real = value;
    _store->write(key, real);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    // Kept as an integer, so getIntegerForKey reads 1 or 0 and getStringForKey "1" or "0".
    _store->write(key, integerValue(value ? 1 : 0));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _store->write(key, bytesValue(SettingsValue::Kind::Text, value));
}

void UserDefault::setDataForKey(const std::string& key, const std::vector<uint8_t>& value) {
    _store->write(key,
                  bytesValue(SettingsValue::Kind::Bytes, std::string(value.begin(), value.end())));
}

bool UserDefault::hasKey(const std::string& key) {
    return _store->find(key).has_value();
}

void UserDefault::deleteValueForKey(const std::string& key) {
    _store->remove(key);
}

void UserDefault::writeTogether(const std::function<void()>& writes) {
    _store->writeTogether(writes);
}

void UserDefault::flush() {
    _store->flush();
}

const std::string& UserDefault::getPath() const {
    return _store->path();
}

bool UserDefault::isKeptOnDisk() const {
    return _store->isKeptOnDisk();
}

std::string UserDefault::takeUnkeptCause() {
    return _store->takeUnkeptCause();
}

std::string UserDefault::takeSetAsideCause() {
    return _store->takeSetAsideCause();
}

std::string UserDefault::getPlace() const {
    return _store->place();
}

}  // namespace engine
