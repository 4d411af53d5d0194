/*
 * Turns bindings text into a map from key to action, and the map back into text. The built-in
 * defaults and the player's file go through the same parser, the file on top, so an action the
 * file leaves out keeps those default keys that no other line takes. Each readable line has its
 * action and key names resolved, then replaces that action's keys in the map. Lookups by key read
 * the map directly; lookups by action scan it.
 */
#include "app/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/RegularFile.h"
#include "engine/platform/ResettableInstance.h"

using engine::KeyCode;

namespace {

// The order here is the order of lines in a written file. Each name used in the defaults must
// appear here, or that default line is dropped with a log entry.
const std::pair<EPlayerAction, const char*> kActionNames[] = {
    {EPlayerAction::MOVE_UP, "move_up"},
    {EPlayerAction::MOVE_DOWN, "move_down"},
    {EPlayerAction::MOVE_LEFT, "move_left"},
    {EPlayerAction::MOVE_RIGHT, "move_right"},
    {EPlayerAction::FIRE, "fire"},
    {EPlayerAction::DASH, "dash"},
    {EPlayerAction::AMMO_ORDINARY, "ammo_1"},
    {EPlayerAction::AMMO_BOOM, "ammo_2"},
    {EPlayerAction::AMMO_DOUBLE, "ammo_3"},
    {EPlayerAction::AMMO_LASER, "ammo_4"},
    {EPlayerAction::AMMO_NEXT, "ammo_next"},
    {EPlayerAction::AMMO_PREVIOUS, "ammo_previous"},
    {EPlayerAction::BACK, "back"},
    {EPlayerAction::SOUND, "sound"},
};

// Letters and digits are missing on purpose: their key codes equal their characters, and the name
// functions handle them before searching this table.
const std::pair<KeyCode, const char*> kKeyNames[] = {
    {KeyCode::UP_ARROW, "UP"},
    {KeyCode::DOWN_ARROW, "DOWN"},
    {KeyCode::LEFT_ARROW, "LEFT"},
    {KeyCode::RIGHT_ARROW, "RIGHT"},
    {KeyCode::SPACE, "SPACE"},
    {KeyCode::SHIFT, "SHIFT"},
    {KeyCode::CTRL, "CTRL"},
    {KeyCode::ALT, "ALT"},
    {KeyCode::ENTER, "ENTER"},
    {KeyCode::TAB, "TAB"},
    {KeyCode::BACKSPACE, "BACKSPACE"},
    {KeyCode::BACK, "ESCAPE"},
    {KeyCode::PAUSE, "PAUSE"},
    {KeyCode::MENU, "MENU"},
    {KeyCode::PAD_A, "PAD_A"},
    {KeyCode::PAD_B, "PAD_B"},
    {KeyCode::PAD_X, "PAD_X"},
    {KeyCode::PAD_Y, "PAD_Y"},
    {KeyCode::PAD_BACK, "PAD_BACK"},
    {KeyCode::PAD_START, "PAD_START"},
    {KeyCode::PAD_LEFT_SHOULDER, "PAD_LB"},
    {KeyCode::PAD_RIGHT_SHOULDER, "PAD_RB"},
    {KeyCode::PAD_UP, "PAD_UP"},
    {KeyCode::PAD_DOWN, "PAD_DOWN"},
    {KeyCode::PAD_LEFT, "PAD_LEFT"},
    {KeyCode::PAD_RIGHT, "PAD_RIGHT"},
};

constexpr const char* kDefaults = R"(move_up = W UP PAD_UP
move_down = S DOWN PAD_DOWN
move_left = A LEFT PAD_LEFT
move_right = D RIGHT PAD_RIGHT
fire = SPACE PAD_A
dash = SHIFT PAD_B
ammo_1 = 1
ammo_2 = 2
ammo_3 = 3
ammo_4 = 4
ammo_next = PAD_RB
ammo_previous = PAD_LB
back = ESCAPE PAD_BACK PAD_START
sound = M
)";

// Every line starts with "#", so the parser skips the whole header when the file is read back.
constexpr const char* kFileHeader =
    "# Korvane's keys: an action, \"=\", and the keys that do it, separated by blanks.\n"
    "# Keys: A to Z, 0 to 9, UP DOWN LEFT RIGHT SPACE SHIFT CTRL ALT ENTER TAB BACKSPACE\n"
    "# ESCAPE PAUSE MENU, and a controller's PAD_A PAD_B PAD_X PAD_Y PAD_BACK PAD_START\n"
    "# PAD_LB PAD_RB PAD_UP PAD_DOWN PAD_LEFT PAD_RIGHT (the left stick is the PAD_ arrows).\n"
    "# Delete this file to get the defaults back.\n";

std::string upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Strips "\r" too, so files with Windows line ends parse. For "  fire \r" the first kept index is
// 2 and the last is 5, giving substr(2, 4), "fire"; a blank text gives an empty one.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

KeyBindings* KeyBindings::getInstance() {
    static engine::ResettableInstance<KeyBindings> instance([] {
        auto* bindings = new KeyBindings();
        bindings->loadFile();
        return bindings;
    });
    return instance.get();
}

KeyBindings::KeyBindings() {
    // The defaults go in before any file is looked at, so a missing or refused file still leaves
    // working keys.
    resetToDefaults();
}

void KeyBindings::resetToDefaults() {
    _actions.clear();
    parse(kDefaults);
}

void KeyBindings::loadFile() {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    std::error_code error;
    // Looks at the path itself without following a link, so a link whose target is gone counts as
    // present and is not written through. Other errors also fall through to the read below, which
    // logs a refusal.
    if (std::filesystem::symlink_status(path, error).type() ==
        std::filesystem::file_type::not_found) {
        // At this point the bindings are what gets written, so in the first run the player
        // receives the defaults as a template.
        std::ofstream(path) << kFileHeader << describe();
        return;
    }
    engine::RegularFileRead file = engine::readRegularFile(path, kMaxFileBytes);
    if (!file.bytes) {
        engine::log("KeyBindings: %s %s; the default keys are used", path.c_str(),
                    file.refusal.c_str());
        return;
    }
    engine::log("KeyBindings: %d bindings read from %s", parse(*file.bytes), path.c_str());
}

int KeyBindings::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int applied = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a "#", find gives npos and the whole line is kept. The comment is cut before
        // trimming, so a line holding only a comment becomes empty and is skipped.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        size_t equals = line.find('=');
        std::optional<EPlayerAction> action = equals == std::string::npos
                                                  ? std::nullopt
                                                  : actionFromName(trimmed(line.substr(0, equals)));
        // Past this check an "=" was certainly found, because a line without one yields no action;
        // that makes `equals + 1` below a valid start.
        if (!action) {
            engine::log("KeyBindings: line %d names no action: %s", number, line.c_str());
            continue;
        }
        std::vector<KeyCode> keys;
        bool named = false;
        std::istringstream names(line.substr(equals + 1));
        // `named` is set after each word, known or not. It separates "fire =", which unbinds the
        // action, from a line whose every key name was unknown.
        for (std::string name; names >> name; named = true) {
            if (std::optional<KeyCode> key = keyFromName(name)) {
                keys.push_back(*key);
            } else {
                engine::log("KeyBindings: line %d: no key is called %s", number, name.c_str());
            }
        }
        // Keys that all failed to read would leave the action with none: it keeps its own.
        if (named && keys.empty()) {
            continue;
        }
        // Unknown names among good ones are merely left out: "fire = J FOO" binds J alone and
        // still counts as applied.
        bind(*action, keys);
        ++applied;
    }
    return applied;
}

// Clears the action's old keys first, then assigns the new ones, overwriting any other owner. From
// the defaults, "fire = W" frees SPACE and PAD_A and takes W from move_up, which keeps UP and
// PAD_UP.
void KeyBindings::bind(EPlayerAction action, const std::vector<KeyCode>& keys) {
    for (auto it = _actions.begin(); it != _actions.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = it->second == action ? _actions.erase(it) : std::next(it);
    }
    for (KeyCode key : keys) {
        _actions[key] = action;
    }
}

// Writes text that the parser reads back to the same bindings; an action without keys becomes
// "fire =", which is read as none. Keys come out in key code order, not in the order they were
// typed.
std::string KeyBindings::describe() const {
    std::string text;
    for (const auto& [action, name] : kActionNames) {
        text += std::string(name) + " =";
        for (KeyCode key : keysFor(action)) {
            text += " " + nameOfKey(key);
        }
        text += "\n";
    }
    return text;
}

std::optional<EPlayerAction> KeyBindings::actionFor(KeyCode key) const {
    auto found = _actions.find(key);
    return found == _actions.end() ? std::nullopt : std::optional<EPlayerAction>(found->second);
}

std::vector<KeyCode> KeyBindings::keysFor(EPlayerAction action) const {
    std::vector<KeyCode> keys;
    for (const auto& [key, bound] : _actions) {
        if (bound == action) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::optional<KeyCode> KeyBindings::keyFromName(const std::string& name) {
    std::string key = upper(name);
    // Upper-casing has already happened, so "j" and "J" both give the code of 'J'.
    if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
        return static_cast<KeyCode>(key[0]);
    }
    for (const auto& [code, known] : kKeyNames) {
        if (key == known) {
            return code;
        }
    }
    return std::nullopt;
}

std::string KeyBindings::nameOfKey(KeyCode key) {
    int code = static_cast<int>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    for (const auto& [known, name] : kKeyNames) {
        if (known == key) {
            return name;
        }
    }
    return "?";
}

std::optional<EPlayerAction> KeyBindings::actionFromName(const std::string& name) {
    std::string wanted = upper(name);
    for (const auto& [action, known] : kActionNames) {
        // Both sides are upper-cased because the table holds lower-case names.
        if (upper(known) == wanted) {
            return action;
        }
    }
    return std::nullopt;
}
