#include "engine/platform/web/BrowserSettingsStore.h"

#include <emscripten.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/web/SettingsRecord.h"

namespace engine {

namespace {

// The page's local storage holds text: each of the store's bytes is one character of it. A
// call the browser refuses puts the error's name and message in `cause`.
constexpr int kNoItem = -1;
constexpr int kRefused = -2;
constexpr int kNotBytes = -3;

// The item's length, or one of the codes above.
// clang-format off
EM_JS(int, storageLength, (const char* name, char* cause, int causeSize), {
    try {
        if (typeof localStorage === "undefined") {
            stringToUTF8("NoStorage", cause, causeSize);
            return -2;
        }
        const item = localStorage.getItem(UTF8ToString(name));
        if (item === null) {
            return -1;
        }
        for (let i = 0; i < item.length; ++i) {
            if (item.charCodeAt(i) > 255) {
                return -3;
            }
        }
        return item.length;
    } catch (error) {
        stringToUTF8(error.name + ": " + error.message, cause, causeSize);
        return -2;
    }
});

// Only after storageLength gave the length.
EM_JS(void, storageRead, (const char* name, unsigned char* bytes, int size), {
    const item = localStorage.getItem(UTF8ToString(name));
    for (let i = 0; i < size; ++i) {
        HEAPU8[bytes + i] = item.charCodeAt(i);
    }
});

// True when the item holds the bytes now.
EM_JS(bool, storageWrite,
      (const char* name, const unsigned char* bytes, int size, char* cause, int causeSize), {
    try {
        if (typeof localStorage === "undefined") {
            stringToUTF8("NoStorage", cause, causeSize);
            return false;
        }
        let text = "";
        for (let at = 0; at < size; at += 8192) {
            const end = Math.min(size, at + 8192);
            text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + end));
        }
        localStorage.setItem(UTF8ToString(name), text);
        return true;
    } catch (error) {
        stringToUTF8(error.name + ": " + error.message, cause, causeSize);
        return false;
    }
});

// True when the item `to` holds what `from` holds now.
EM_JS(bool, storageCopy, (const char* from, const char* to, char* cause, int causeSize), {
    try {
        localStorage.setItem(UTF8ToString(to), localStorage.getItem(UTF8ToString(from)));
        return true;
    } catch (error) {
        stringToUTF8(error.name + ": " + error.message, cause, causeSize);
        return false;
    }
});

EM_JS(void, storageRemove, (const char* name), {
    try {
        localStorage.removeItem(UTF8ToString(name));
    } catch (error) {
    }
});
// clang-format on

// What the player is told of an error the browser gave.
std::string causeFor(const std::string& error) {
    if (error == "NoStorage") {
        return "this browser gives the page no storage";
    }
    if (error.rfind("QuotaExceededError", 0) == 0) {
        return "the browser's storage for this page is full";
    }
    if (error.rfind("SecurityError", 0) == 0) {
        return "the browser does not let this page keep data (private browsing or blocked "
               "storage)";
    }
    return "the browser refused the storage (" + error + ")";
}

class CauseBuffer {
public:
    char* data() { return _text; }
    int size() const { return static_cast<int>(sizeof _text); }
    std::string text() const { return _text; }

private:
    char _text[256] = "";
};

// The item's bytes; nothing when there is no such item. `refusal` is set when the browser
// refused, `damaged` when the item cannot be the store's.
std::optional<std::string> readItem(const char* name, std::string& refusal, bool& damaged) {
    CauseBuffer cause;
    const int length = storageLength(name, cause.data(), cause.size());
    if (length == kNoItem) {
        return std::nullopt;
    }
    if (length == kRefused) {
        refusal = cause.text();
        return std::nullopt;
    }
    if (length == kNotBytes) {
        damaged = true;
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    storageRead(name, reinterpret_cast<unsigned char*>(bytes.data()), length);
    return bytes;
}

// "" when the item holds the bytes now, else the browser's error.
std::string writeItem(const std::string& name, const std::string& bytes) {
    CauseBuffer cause;
    if (storageWrite(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<int>(bytes.size()), cause.data(), cause.size())) {
        return "";
    }
    return cause.text().empty() ? "Error" : cause.text();
}

std::string copyItem(const std::string& from, const std::string& to) {
    CauseBuffer cause;
    if (storageCopy(from.c_str(), to.c_str(), cause.data(), cause.size())) {
        return "";
    }
    return cause.text().empty() ? "Error" : cause.text();
}

bool itemExists(const std::string& name) {
    CauseBuffer cause;
    return storageLength(name.c_str(), cause.data(), cause.size()) != kNoItem;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(bool memoryOnly) {
    return std::make_unique<BrowserSettingsStore>(memoryOnly);
}

BrowserSettingsStore::BrowserSettingsStore(bool memoryOnly) {
    if (!memoryOnly) {
        _path = kItemName;
        load();
    }
}

void BrowserSettingsStore::load() {
    std::string refusal;
    bool damaged = false;
    const std::optional<std::string> item = readItem(kItemName, refusal, damaged);
    if (!refusal.empty()) {
        keepInMemory("the browser's local storage cannot be read", causeFor(refusal));
        return;
    }
    std::optional<std::map<std::string, SettingsValue>> values;
    if (item) {
        values = settings_record::decode(*item);
        damaged = !values;
    }
    if (damaged) {
        if (!setAside("it is damaged")) {
            return;
        }
    }
    _values = values ? std::move(*values) : std::map<std::string, SettingsValue>();
    _kept = true;
    // Written back at once: a browser that reads but takes no writes (a full quota, or a
    // private window with none) is found out before the home scene asks, not at the first
    // change.
    save();
}

bool BrowserSettingsStore::setAside(const std::string& why) {
    // Named by the second, and numbered when another store was set aside within the same one.
    const std::string base = _path + ".broken-" + std::to_string(Clock::nowMillis() / 1000);
    std::string aside = base;
    for (int n = 2; itemExists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    const std::string refusal = copyItem(_path, aside);
    if (!refusal.empty()) {
        keepInMemory("the stored settings " + _path + " cannot be read, nor set aside",
                     causeFor(refusal));
        return false;
    }
    storageRemove(kItemName);
    log("UserDefault: the settings item %s was set aside as %s because %s; starting afresh",
        _path.c_str(), aside.c_str(), why.c_str());
    _setAsideCause = why;
    return true;
}

void BrowserSettingsStore::keepInMemory(const std::string& why, const std::string& cause) {
    _kept = false;
    _unkeptCause = cause;
    log("UserDefault: %s (%s); changes last only until the page is closed", why.c_str(),
        cause.c_str());
}

void BrowserSettingsStore::save() {
    if (!_kept || _groupDepth > 0) {
        return;
    }
    const std::string refusal = writeItem(kItemName, settings_record::encode(_values));
    if (!refusal.empty()) {
        keepInMemory("cannot write the stored settings " + _path, causeFor(refusal));
    }
}

std::optional<SettingsValue> BrowserSettingsStore::find(const std::string& key) {
    const auto found = _values.find(key);
    return found != _values.end() ? std::make_optional(found->second) : std::nullopt;
}

void BrowserSettingsStore::write(const std::string& key, const SettingsValue& value) {
    _values[key] = value;
    save();
}

void BrowserSettingsStore::remove(const std::string& key) {
    _values.erase(key);
    save();
}

void BrowserSettingsStore::writeTogether(const std::function<void()>& writes) {
    ++_groupDepth;
    writes();
    --_groupDepth;
    save();
}

std::string BrowserSettingsStore::takeUnkeptCause() {
    if (_kept || _path.empty() || _unkeptCauseTaken) {
        return "";
    }
    _unkeptCauseTaken = true;
    return _unkeptCause;
}

}  // namespace engine
