/*
 * Builds the common screen of the menus and moves between scenes. The free functions in `menu` put
 * pictures, labels and the coin pad on a given node; the MenuLayer methods call them with
 * positions worked out from the visible area. A subclass runs initMenu first and then adds its
 * coin pad and list, and onEnter starts listening for keys. The back button and the back key both
 * end in goHome, which, like open, replaces the running scene through a fade.
 */
#include "menus/MenuLayer.h"

#include "app/SimpleAudio.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menus/HomeScene.h"
#include "menus/MenuButton.h"
#include "utils/Ground.h"

using engine::Director;
using engine::Vec2;

namespace menu {

const engine::Rect kPadInsets(16, 16, 4, 4);
const char* const kFontBitmap = "fonts/tank.fnt";
const char* const kFontBitmap72 = "fonts/tank_font_72.fnt";
const char* const kFontTrueType = "fonts/red.ttf";

engine::Sprite* addFrame(engine::Node* parent, const std::string& frame, const Vec2& position,
                         int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        sprite->setPosition(position);
        parent->addChild(sprite, z);
    }
    return sprite;
}

engine::Label* addBitmapLabel(engine::Node* parent, const char* font, const std::string& text,
                              const Vec2& position, float scale) {
    engine::Label* label = engine::Label::createWithBMFont(font, text);
    if (label != nullptr) {
        label->setScale(scale);
        label->setPosition(position);
        parent->addChild(label);
    }
    return label;
}

// No click listener is attached here: the caller adds its own and can tell the pressed button by
// `tag`. Title, font and colours are left to the caller too.
engine::ui::Button* createPadButton(const std::string& frame, const engine::Size& size, int tag) {
    engine::ui::Button* button =
        engine::ui::Button::create(frame, "", "", engine::ui::TextureResType::PLIST);
    // An empty button stands in for a missing frame, so the calls below and those of the caller
    // have an object to work on.
    if (button == nullptr) {
        button = engine::ui::Button::create();
    }
    button->setScale9Enabled(true);
    button->setCapInsets(kPadInsets);
    button->setContentSize(size);
    button->setTag(tag);
    return button;
}

// The label is a child of the pad, not of `parent`, and the result is null when either could not
// be made. The coin count is written once, at building; whoever changes the coins must set the new
// string on the returned label.
engine::Label* addCoinPad(engine::Node* parent, const Vec2& topRight) {
    engine::Scale9Sprite* pad =
        engine::Scale9Sprite::createWithSpriteFrameName("ui_pad_white.9.png", menu::kPadInsets);
    if (pad == nullptr) {
        return nullptr;
    }
    pad->setContentSize(engine::Size(400, 80));
    // With the anchor in its top-right corner the pad reaches 400 to the left of `topRight` and 80
    // down from it.
    pad->setAnchorPoint(Vec2(1, 1));
    pad->setPosition(topRight);
    parent->addChild(pad, 1);
    const float middle = pad->getContentSize().height / 2;
    // The number starts 80 in: a coin smaller than the full frame leaves a gap before it.
    constexpr float kCoinScale = 0.8f;
    if (engine::Sprite* coin = menu::addFrame(pad, "game_coin_1.png", Vec2(20, middle))) {
        coin->setAnchorPoint(Vec2(0, 0.5f));
        coin->setScale(kCoinScale);
    }
    // The label's middle lies 15 below the pad's, but the small font's figures fill the middle
    // of their line, so a box of one line would put them on the pad's bottom border. A taller
    // box with the figures at its top lifts them to the pad's middle; its empty lower part hangs
    // below the pad unseen.
    constexpr float kNumberBoxHeight = 84;
    engine::Label* label = menu::addBitmapLabel(pad, menu::kFontBitmap,
                                                std::to_string(UserData::getInstance()->getCoin()),
                                                Vec2(80, middle - 15));
    if (label != nullptr) {
        label->setAnchorPoint(Vec2(0, 0.5f));
        // The label is anchored at mid-height, at y 40 - 15 = 25, so a box 84 high runs from 25 -
        // 42 = -17 up to 67. Its top thus lies 13 under the pad's upper edge and its lowest 17
        // hang outside.
        label->setDimensions(0, kNumberBoxHeight);
        label->setVerticalAlignment(engine::TextVAlignment::TOP);
    }
    return label;
}

}  // namespace menu

// Fails only when the base layer does; without a ground or a title label the menu still comes up.
// A subclass must stop when this returns false, since the back button has not been made then.
bool MenuLayer::initMenu(const std::string& title) {
    if (!BaseLayer::init()) {
        return false;
    }
    // The ground goes in first at the default order, so whatever is added later at that order is
    // drawn over it.
    Ground* ground = Ground::createForScreen();
    if (ground != nullptr) {
        ground->setPosition(visibleCentre());
        addChild(ground);
    }
    if (!title.empty()) {
        menu::addBitmapLabel(this, menu::kFontBitmap72, title,
                             Vec2(visibleCentre().x, visibleTopLeft().y - 120), 2.0f);
    }
    // goHome is static, so the handler captures nothing and does not depend on this layer.
    _backButton = MenuButton::create(0, "ui_btn_back_plus.png", engine::ui::TextureResType::PLIST,
                                     [](engine::Ref*) { goHome(); });
    // Anchor and offset together put the button's top-left corner 20 in from both edges. Order 1
    // keeps it above things added later at order 0, such as the scroll view.
    _backButton->setAnchorPoint(Vec2(0, 1));
    _backButton->setPosition(visibleTopLeft() + Vec2(20, -20));
    addChild(_backButton, 1);
    return true;
}

engine::Label* MenuLayer::addCoinPad() {
    return menu::addCoinPad(this, visibleTopRight() + Vec2(-20, -20));
}

// `view` must not be null, and it is added at order 0, below the back button and the coin pad.
void MenuLayer::addScrollView(engine::ui::ScrollView* view, bool horizontal,
                              const engine::Size& size, const Vec2& centre) {
    view->setDirection(horizontal ? engine::ui::ScrollView::Direction::HORIZONTAL
                                  : engine::ui::ScrollView::Direction::VERTICAL);
    view->setBounceEnabled(true);
    view->setScrollBarEnabled(true);
    view->setScrollBarAutoHideEnabled(false);
    // Items reach to the view's edges (the bullet shop's buy buttons to its bottom), so the bar
    // runs just beyond the edge rather than across them.
    view->setScrollBarOutside(true);
    view->setClippingEnabled(true);
    view->setContentSize(size);
    view->setAnchorPoint(Vec2(0.5f, 0.5f));
    view->setPosition(centre);
    addChild(view);
}

void MenuLayer::onEnter() {
    BaseLayer::onEnter();
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    // Registered with this layer as its node, because the lambda captures `this` and must not be
    // called once the layer is gone.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void MenuLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    engine::log("Key with keycode %d released", static_cast<int>(key));
    // Other keys are logged and otherwise ignored.
    if (key == engine::KeyCode::BACK) {
        goHome();
    }
}

void MenuLayer::goHome() {
    Director::getInstance()->replaceScene(
        engine::TransitionFade::create(menu::kFadeSeconds, HomeScene::create()));
}

// A null menu leaves the running scene in place, so the result of a failed create() can be passed
// straight in.
void MenuLayer::open(MenuLayer* menu) {
    if (menu == nullptr) {
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    Director::getInstance()->replaceScene(
        engine::TransitionFade::create(menu::kFadeSeconds, scene));
}

void MenuLayer::playButtonSound() {
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
}

// The visible area need not start at (0, 0), so the corner helpers below add this origin. With
// origin (0, 60) and size 1280 x 600 the centre is (640, 360), the top left (0, 660) and the top
// right (1280, 660), which puts the coin pad's corner at (1260, 640).
Vec2 MenuLayer::visibleOrigin() const {
    return Director::getInstance()->getVisibleOrigin();
}

Vec2 MenuLayer::visibleCentre() const {
    engine::Size size = Director::getInstance()->getVisibleSize();
    return visibleOrigin() + Vec2(size.width / 2, size.height / 2);
}

Vec2 MenuLayer::visibleTopLeft() const {
    return visibleOrigin() + Vec2(0, Director::getInstance()->getVisibleSize().height);
}

Vec2 MenuLayer::visibleTopRight() const {
    engine::Size size = Director::getInstance()->getVisibleSize();
    return visibleOrigin() + Vec2(size.width, size.height);
}
