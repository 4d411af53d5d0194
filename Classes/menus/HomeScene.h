#pragma once

#include <string>

#include "app/BaseScene.h"
#include "data/ResultData.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class Label;
class Node;
class Ref;
class Sprite;
struct Vec2;
namespace ui {
class Button;
class EditBox;
}  // namespace ui
}  // namespace engine

// The main menu: the title over the ground, the player's name, the two ways to play, a row of
// secondary buttons, and the ranking board of lifetime arena totals shown in the menu's place.
class HomeScene : public BaseScene, public engine::ui::EditBoxDelegate {
public:
    // Button tags; every button of the scene sends its tag to one handler.
    enum ButtonTag {
        TAG_LEVEL_MODE = 100,
        TAG_ARENA = 101,
        TAG_SHOW_BOARD = 102,  // no button carries it; acts as TAG_RANK
        TAG_RENAME = 103,
        TAG_RANK = 104,
        TAG_RATE = 105,
        TAG_SHARE = 106,
        TAG_SKIN_SHOP = 109,
        TAG_BULLET_SHOP = 110,
        TAG_BOARD_SHARE = 111,
        TAG_BOARD_BACK = 112,
    };
    // Names the field takes at most.
    static constexpr int kNameMaxLength = 8;

    static HomeScene* create();
    ~HomeScene() override;
    bool init() override;

    // Stores the field's name, trimmed, unless nothing but blanks is left; then the field
    // shows the stored name again. True when a name was stored.
    bool checkUsername();
    void onButtonClickCallback(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Enter in the name field runs the name check.
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    engine::ui::EditBox* getNameField() const { return _nameField; }
    engine::Node* getMenuNode() const { return _menuNode; }
    engine::Node* getTitle() const { return _title; }
    engine::Node* getBoardNode() const { return _boardNode; }
    // The player's coins, on the pad the shops show them on.
    engine::Label* getCoinLabel() const { return _coinLabel; }

private:
    HomeScene() = default;

    engine::ui::Button* createButton(int tag, const char* frameName, const engine::Vec2& position);
    engine::Sprite* createRankBoard(const std::string& frameName, const ResultData& record);
    // Names the content files the game could not load, so a damaged installation is not
    // mistaken for a game without buttons.
    void addDamageNotice();
    // Says once a run, naming the data folder and the cause, that progress lasts only until
    // the game ends (a data folder that is a file, read-only or a symlink loop, a full disk).
    void addUnsavedNotice();
    // Says once that the saved progress could not be read and the game started afresh.
    void addSetAsideNotice();
    // A line of warning along the bottom of the screen, above any shown before it.
    void addNotice(const std::string& text);
    // How far the menu and the board must rise to stand above the notices; nothing where they do.
    float liftAboveNotices() const;
    // The title between the top of the screen and the name pad's top edge at `nameTop`.
    void addTitle(const engine::Vec2& center, float nameTop);
    // Returns the top edge of the name pad.
    float addNameField(const engine::Vec2& center);
    void addMenu(const engine::Vec2& center);
    void addBoard(const engine::Vec2& center);
    void startMode(int tag);
    void showBoard(bool shown);

    engine::ui::EditBox* _nameField = nullptr;
    engine::Node* _title = nullptr;
    engine::Node* _menuNode = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::Node* _boardNode = nullptr;
    float _noticeTop = 60;
};
