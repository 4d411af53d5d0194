/*
 * Checks the table that turns keys into player actions: its defaults, how lines of text change it,
 * and how the keys file in the writable folder is created, read back or refused. The tests work on
 * one shared bindings object and look at the outcome through actionFor, keysFor and describe,
 * while unreadable lines and refused files are checked in the captured log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyBindings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/FreshSettings.h"

using engine::KeyCode;

namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { bindings->resetToDefaults(); }
    // The bindings object outlives the test, so changed keys would otherwise leak into whatever
    // runs next in the same program.
    void TearDown() override { bindings->resetToDefaults(); }

    static std::string fileInDataFolder() {
        return engine::FileUtils::getInstance()->getWritablePath() + KeyBindings::kFileName;
    }

    FreshSettings settings;
    KeyBindings* bindings = KeyBindings::getInstance();
};

// An empty action means the key is expected to be unbound.
struct DefaultCase {
    KeyCode key;
    std::optional<EPlayerAction> action;
};

TEST_F(KeyBindingsTest, TheDefaultsSuitTheKeyboardAndAController) {
    const DefaultCase cases[] = {
        {KeyCode::W, EPlayerAction::MOVE_UP},
        {KeyCode::UP_ARROW, EPlayerAction::MOVE_UP},
        {KeyCode::PAD_UP, EPlayerAction::MOVE_UP},
        {KeyCode::A, EPlayerAction::MOVE_LEFT},
        {KeyCode::RIGHT_ARROW, EPlayerAction::MOVE_RIGHT},
        {KeyCode::S, EPlayerAction::MOVE_DOWN},
        {KeyCode::SPACE, EPlayerAction::FIRE},
        {KeyCode::PAD_A, EPlayerAction::FIRE},
        {KeyCode::SHIFT, EPlayerAction::DASH},
        {KeyCode::PAD_B, EPlayerAction::DASH},
        {static_cast<KeyCode>('1'), EPlayerAction::AMMO_ORDINARY},
        {static_cast<KeyCode>('4'), EPlayerAction::AMMO_LASER},
        {KeyCode::PAD_RIGHT_SHOULDER, EPlayerAction::AMMO_NEXT},
        {KeyCode::PAD_LEFT_SHOULDER, EPlayerAction::AMMO_PREVIOUS},
        {KeyCode::BACK, EPlayerAction::BACK},
        {KeyCode::PAD_BACK, EPlayerAction::BACK},
        {KeyCode::PAD_START, EPlayerAction::BACK},
        {static_cast<KeyCode>('M'), EPlayerAction::SOUND},
        {KeyCode::J, std::nullopt},
        {KeyCode::ENTER, std::nullopt},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(bindings->actionFor(c.key), c.action) << KeyBindings::nameOfKey(c.key);
    }
}

TEST_F(KeyBindingsTest, ALineReplacesItsActionsKeysAndAKeyServesOneAction) {
    // The fire line drops SPACE and PAD_A in favour of J and PAD_X; the dash line then takes SPACE
    // and gives up SHIFT. Letter case does not matter, text after # is ignored, and only the two
    // binding lines are counted.
    int applied = bindings->parse(
        "# mine\n"
        "\n"
        "  Fire = j  Pad_X   # both hands\n"
        "dash = SPACE\n");
    EXPECT_EQ(applied, 2);
    // The keys do not come back in the order written: J stands first in the line, PAD_X first in
    // the result.
    EXPECT_EQ(bindings->keysFor(EPlayerAction::FIRE),
              (std::vector<KeyCode>{KeyCode::PAD_X, KeyCode::J}));
    EXPECT_EQ(bindings->actionFor(KeyCode::SPACE), EPlayerAction::DASH);
    EXPECT_EQ(bindings->actionFor(KeyCode::SHIFT), std::nullopt) << "dash's old key is free";
    EXPECT_EQ(bindings->actionFor(KeyCode::PAD_A), std::nullopt);
    bindings->parse("back =\n");
    EXPECT_TRUE(bindings->keysFor(EPlayerAction::BACK).empty()) << "an empty line unbinds";
}

TEST_F(KeyBindingsTest, LinesThatCannotBeReadAreLoggedAndLeaveTheBindingsAlone) {
    engine::LogCapture log;
    std::string before = bindings->describe();
    // The third line names a known action, but neither of its words is a key, so fire keeps its
    // keys rather than being unbound as an empty line would do.
    EXPECT_EQ(bindings->parse("jump = SPACE\nfire SPACE\nfire = F13 TRIGGER\n"), 0);
    EXPECT_EQ(bindings->describe(), before);
    EXPECT_TRUE(log.contains("line 1 names no action"));
    EXPECT_TRUE(log.contains("line 2 names no action"));
    EXPECT_TRUE(log.contains("no key is called F13"));
    // One readable key is enough for the line to count, and it still replaces the whole set: PAD_A
    // goes and SPACE alone remains.
    EXPECT_EQ(bindings->parse("fire = SPACE F13\n"), 1) << "the keys that read still count";
    EXPECT_EQ(bindings->keysFor(EPlayerAction::FIRE), std::vector<KeyCode>{KeyCode::SPACE});
}

TEST_F(KeyBindingsTest, TheFirstRunWritesTheDefaultsForThePlayerToEditAndLaterRunsReadThem) {
    bindings->loadFile();
    std::ifstream written(fileInDataFolder());
    ASSERT_TRUE(written);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_NE(text.str().find("fire = SPACE PAD_A"), std::string::npos);
    EXPECT_NE(text.str().find("# Korvane's keys"), std::string::npos);

    // The temporary stream closes at the end of the statement, so the text is written out before
    // loadFile opens the file.
    std::ofstream(fileInDataFolder()) << "fire = K\nsound = P\n";
    bindings->resetToDefaults();
    bindings->loadFile();
    EXPECT_EQ(bindings->actionFor(KeyCode::K), EPlayerAction::FIRE);
    EXPECT_EQ(bindings->actionFor(static_cast<KeyCode>('P')), EPlayerAction::SOUND);
    EXPECT_EQ(bindings->actionFor(KeyCode::W), EPlayerAction::MOVE_UP) << "the rest stay";
    // Read back, the description gives the same bindings.
    std::string described = bindings->describe();
    // Going back to the defaults first means a match can come only from parsing the description,
    // not from bindings still in place.
    bindings->resetToDefaults();
    bindings->parse(described);
    EXPECT_EQ(bindings->describe(), described);
}

// keys.txt is the player's to edit, and anything may stand in its place: a pipe once hung the
// start for good and a huge file filled the log. Only a file of a keys file's size is read;
// the rest keeps the default keys, says why, and is left where it is.
TEST_F(KeyBindingsTest, AKeysFileThatIsNoFileOrTooLargeIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* refusal;
    } cases[] = {
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "is a pipe, not a file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a folder, not a file"},
        {"a file larger than any keys file",
         [](const std::string& path) {
             // The first line is a valid binding, so K staying unbound shows that nothing of the
             // file was applied. Its 9 bytes on top of kMaxFileBytes fillers push the size over
             // the limit.
             std::ofstream(path) << "fire = K\n" << std::string(KeyBindings::kMaxFileBytes, '#');
         },
         "is larger than the 64 KB such a file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = fileInDataFolder();
        // The name has to be free, as mkfifo fails on a path that exists.
        std::filesystem::remove_all(path);
        c.make(path);
        // Asks for the type without opening the path, since opening a pipe for reading blocks
        // until a writer comes.
        const auto before = std::filesystem::status(path).type();
        engine::LogCapture log;
        bindings->resetToDefaults();
        bindings->loadFile();
        EXPECT_TRUE(log.contains(path + " " + c.refusal)) << log.text();
        EXPECT_TRUE(log.contains("; the default keys are used")) << log.text();
        EXPECT_EQ(bindings->actionFor(KeyCode::SPACE), EPlayerAction::FIRE);
        EXPECT_EQ(bindings->actionFor(KeyCode::K), std::nullopt);
        // Had the defaults been written over the pipe or the folder, the type would now be a
        // regular file.
        EXPECT_EQ(std::filesystem::status(path).type(), before);
        std::filesystem::remove_all(path);
    }
}

}  // namespace
