#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/KeyCode.h"

// What a key or a controller button can ask of the game.
enum class EPlayerAction {
    MOVE_UP,
    MOVE_DOWN,
    MOVE_LEFT,
    MOVE_RIGHT,
    FIRE,
    DASH,
    AMMO_ORDINARY,
    AMMO_BOOM,
    AMMO_DOUBLE,
    AMMO_LASER,
    AMMO_NEXT,
    AMMO_PREVIOUS,
    BACK,
    SOUND,
};

// Which keys do what. The defaults suit a keyboard and a game controller; the player can
// rebind them in the text file "keys.txt" in the data folder, one action a line:
//     fire = SPACE J PAD_A
// A line replaces that action's keys ("fire =" leaves it none). "#" starts a comment; names
// are not case-sensitive.
// A key serves one action: the later line takes it. Lines that cannot be read are logged and
// left out, so a broken file never leaves the game unplayable.
class KeyBindings {
public:
    static constexpr const char* kFileName = "keys.txt";
    // Far beyond a file of every action with every key; a larger file is refused unread.
    static constexpr uint64_t kMaxFileBytes = 64 * 1024;

    // The defaults, then the player's file; on the first run the file is written with the
    // defaults, to be edited.
    static KeyBindings* getInstance();

    void resetToDefaults();
    // Applies the player's file over the bindings, or writes one with them when there is none.
    void loadFile();
    // Applies the lines of a bindings text over what is bound; how many lines took effect.
    int parse(const std::string& text);
    // The file's text for the bindings as they stand.
    std::string describe() const;

    std::optional<EPlayerAction> actionFor(engine::KeyCode key) const;
    std::vector<engine::KeyCode> keysFor(EPlayerAction action) const;

    static std::optional<engine::KeyCode> keyFromName(const std::string& name);
    static std::string nameOfKey(engine::KeyCode key);
    static std::optional<EPlayerAction> actionFromName(const std::string& name);

private:
    KeyBindings();
    void bind(EPlayerAction action, const std::vector<engine::KeyCode>& keys);

    std::map<engine::KeyCode, EPlayerAction> _actions;
};
