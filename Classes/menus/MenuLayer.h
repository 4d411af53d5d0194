#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/event/KeyCode.h"

namespace engine {
class Event;
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// What the shops and the stage selection share: each is the only child of a scene of its own,
// stands on the ground picture with a back button in the top-left corner, and goes back by
// building a new home scene, from the button or the back key.
class MenuLayer : public BaseLayer {
public:
    void onEnter() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Replaces the running scene with a new home scene through the menus' short fade.
    static void goHome();
    // Replaces the running scene, through the same fade, with a new one holding only `menu`.
    static void open(MenuLayer* menu);
    static void playButtonSound();
    engine::ui::Button* getBackButton() const { return _backButton; }

protected:
    // The layer, the ground and the back button; `title` (when not empty) centred near the top.
    bool initMenu(const std::string& title);
    // The coin pad in the top-right corner; the label shows the player's coins.
    engine::Label* addCoinPad();
    // Sets up a scroll or list view as the menus show them: bouncing, its bar always shown
    // just outside it, clipped to its box, centred at `centre`; then adds it.
    void addScrollView(engine::ui::ScrollView* view, bool horizontal, const engine::Size& size,
                       const engine::Vec2& centre);

    engine::Vec2 visibleOrigin() const;
    engine::Vec2 visibleCentre() const;
    engine::Vec2 visibleTopLeft() const;
    engine::Vec2 visibleTopRight() const;

private:
    engine::ui::Button* _backButton = nullptr;
};

// Small builders the menus use for their pictures: a missing frame is logged by the engine and
// leaves the picture out instead of stopping the menu.
namespace menu {

constexpr float kFadeSeconds = 0.15f;
// Every pad of the menus is cut at the same centre rectangle.
extern const engine::Rect kPadInsets;
extern const char* const kFontBitmap;    // the small bitmap font
extern const char* const kFontBitmap72;  // the large bitmap font
extern const char* const kFontTrueType;  // the game's TrueType face

// A sprite-sheet frame added to `parent` at `position`; null when the frame is missing.
engine::Sprite* addFrame(engine::Node* parent, const std::string& frame,
                         const engine::Vec2& position, int z = 0);
engine::Label* addBitmapLabel(engine::Node* parent, const char* font, const std::string& text,
                              const engine::Vec2& position, float scale = 1.0f);
// A button drawn as a nine-slice pad of the given size.
engine::ui::Button* createPadButton(const std::string& frame, const engine::Size& size, int tag);
// The pad that shows the player's coins, its top-right corner at `topRight`; the label shows
// the number.
engine::Label* addCoinPad(engine::Node* parent, const engine::Vec2& topRight);

}  // namespace menu
