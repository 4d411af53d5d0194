#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/platform/SettingsStore.h"

namespace engine {

// The browser's store: every value in memory, and the whole store as one item of the page's
// local storage, written again after each change or group, so that a group lands whole or not
// at all. A store the browser refuses (private browsing, blocked storage, a full quota) or a
// runtime with no local storage (node) keeps changes for the page's life and says why once.
class BrowserSettingsStore : public SettingsStore {
public:
    static constexpr const char* kItemName = "korvane-settings";

    // Reads nothing and writes nothing when `memoryOnly`.
    explicit BrowserSettingsStore(bool memoryOnly);

    std::optional<SettingsValue> find(const std::string& key) override;
    void write(const std::string& key, const SettingsValue& value) override;
    void remove(const std::string& key) override;
    void writeTogether(const std::function<void()>& writes) override;
    void flush() override {}
    const std::string& path() const override { return _path; }
    bool isKeptOnDisk() const override { return _kept; }
    std::string takeUnkeptCause() override;
    std::string takeSetAsideCause() override { return std::exchange(_setAsideCause, ""); }
    std::string place() const override { return "this browser"; }

private:
    void load();
    // Keeps a damaged item under a name of its own, so the player's old store is not lost;
    // false when the browser refused.
    bool setAside(const std::string& why);
    void keepInMemory(const std::string& why, const std::string& cause);
    // Writes the whole store, outside a group.
    void save();

    std::string _path;
    std::map<std::string, SettingsValue> _values;
    bool _kept = false;
    std::string _unkeptCause;
    bool _unkeptCauseTaken = false;
    std::string _setAsideCause;
    int _groupDepth = 0;
};

}  // namespace engine
