/*
 * Builds the stage grid once in init() and scrolls it each time the layer is entered. init() fits
 * the scroll view to the screen and fills it with one item per stage, whose button carries the
 * stage number as its tag. onEnter() passes the sizes set there to scrollOffsetFor(). A tap brings
 * the tag to onItemClickCallback(), which records the stage and enters the battle.
 */
#include "menus/LevelSelectLayer.h"

#include <algorithm>
#include <string>

#include "app/SceneFlow.h"
#include "data/UserData.h"
#include "engine/2d/Animate.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "utils/AnimationUtil.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

const Size kViewSize(1680, 840);
// The view keeps below the title and above the screen's bottom edge; on a screen too short for
// its full height (a phone held sideways) it grows shorter and scrolls instead.
constexpr float kTitleBand = 220;
constexpr float kBottomMargin = 20;
constexpr float kViewDrop = 100;  // how far below the screen's middle the view sits when it fits
// Eight rows of stages and half a row of margin above and below.
constexpr float kInnerHeight = 2660;
constexpr float kTopRowY = 2380;
// The medal or coin in a button's corner stays within the strip above the caption.
constexpr float kMarkHeight = 70;

}  // namespace

LevelSelectLayer* LevelSelectLayer::create() {
    auto* layer = new LevelSelectLayer();
    // Autoreleased only after init() succeeds; until then the layer is owned here and can be
    // deleted directly.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LevelSelectLayer::~LevelSelectLayer() = default;

bool LevelSelectLayer::init() {
    if (!initMenu("mission select")) {
        return false;
    }
    _scrollView = engine::ui::ScrollView::create();
    // On a screen from 0 to 900 the centre is 450: the top is min(770, 680) = 680 and the bottom
    // max(-70, 20) = 20, so the view is 660 high instead of 840.
    const float top = std::min(visibleCentre().y - kViewDrop + kViewSize.height / 2,
                               visibleTopLeft().y - kTitleBand);
    const float bottom = std::max(visibleCentre().y - kViewDrop - kViewSize.height / 2,
                                  visibleOrigin().y + kBottomMargin);
    addScrollView(_scrollView, false, Size(kViewSize.width, top - bottom),
                  Vec2(visibleCentre().x, (top + bottom) / 2));
    for (int k = 0; k < kStageCount; ++k) {
        Widget* item = createStageItem(k + 1);
        // Stage 7 has k = 6, so column 1 and row 1: x = 140 + 280 = 420, y = 2380 - 280 = 2100.
        item->setPosition(Vec2(140 + kCell * (k % kColumns), kTopRowY - kCell * (k / kColumns)));
        _scrollView->addChild(item);
    }
    _scrollView->setInnerContainerSize(Size(kViewSize.width, kInnerHeight));
    return true;
}

float LevelSelectLayer::scrollOffsetFor(int currentStage, float innerHeight, float viewHeight) {
    // An offset of 0 shows the foot of the content and -range its top. For 2660 in a view of 840
    // the range is 1820: stage 1 gives -1960, held at -1820; stage 12, in row 2, gives 560 - 1820
    // - 140 = -1400; stage 40 gives 0. The content must not be shorter than the view, or the
    // clamp's bounds would cross.
    const int range = static_cast<int>(innerHeight - viewHeight);
    const int row = (currentStage - 1) / kColumns;
    const int y = static_cast<int>(row * kCell - range - kCell / 2);
    return static_cast<float>(std::clamp(y, -range, 0));
}

void LevelSelectLayer::onEnter() {
    MenuLayer::onEnter();
    const float y = scrollOffsetFor(UserData::getInstance()->getCurLevel(),
                                    _scrollView->getInnerContainerSize().height,
                                    _scrollView->getContentSize().height);
    _scrollView->setInnerContainerPosition(Vec2(0, y));
}

Widget* LevelSelectLayer::createStageItem(int stage) {
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(Size(kCell, kCell));
    const bool unlocked = stage <= UserData::getInstance()->getUnlockLevel();
    const char* picture = unlocked ? "ui_pad_color.9.png" : "ui_pad_white.9.png";
    Button* button = menu::createPadButton(picture, Size(kButtonSide, kButtonSide), stage);
    button->setPosition(Vec2(kCell / 2, kCell / 2));
    button->setEnabled(unlocked);
    button->addClickEventListener([this](engine::Ref* sender) { onItemClickCallback(sender); });
    item->addChild(button);

    const float middle = kButtonSide / 2;
    // The caption sits lower than the corner mark reaches, so a medal never covers its end.
    menu::addBitmapLabel(button, menu::kFontBitmap72, "STAGE", Vec2(middle, kButtonSide - 110),
                         0.6f);
    menu::addBitmapLabel(button, menu::kFontBitmap72, std::to_string(stage),
                         Vec2(middle, middle - 70));
    addStageMark(button, stage);
    return item;
}

void LevelSelectLayer::addStageMark(engine::Node* button, int stage) {
    const Vec2 corner(kButtonSide - 10, kButtonSide - 10);
    UserData* user = UserData::getInstance();
    engine::Sprite* mark = nullptr;
    // An award stage shows the coin and no medal, and the coin stays still if the animation is
    // missing.
    if (user->checkAwardLevel(stage)) {
        mark = menu::addFrame(button, "game_coin_1.png", corner);
        engine::Animate* spin = AnimationUtil::getCoinAction();
        if (mark != nullptr && spin != nullptr) {
            mark->runAction(engine::RepeatForever::create(spin));
        }
    } else {
        const int medal = user->getLevelStar(stage);
        if (medal >= 1 && medal <= 3) {
            mark = menu::addFrame(button, "medal_" + std::to_string(medal) + ".png", corner);
        }
    }
    if (mark != nullptr) {
        // Anchored by its top right corner, the mark hangs inward from the button's corner; a
        // picture 140 high is scaled by 0.5 to reach 70.
        mark->setAnchorPoint(Vec2(1, 1));
        mark->setScale(kMarkHeight / mark->getContentSize().height);
    }
}

void LevelSelectLayer::onItemClickCallback(engine::Ref* sender) {
    if (_clickTag > 0) {
        return;
    }
    const int stage = static_cast<Widget*>(sender)->getTag();
    engine::log("onItemClickCallback  tag = %d", stage);
    playButtonSound();
    UserData* user = UserData::getInstance();
    // This comes before _clickTag is set, so a refused tap does not use up the one choice.
    if (user->getUnlockLevel() < stage) {
        return;
    }
    _clickTag = stage;
    user->setCurLevel(stage);
    SceneFlow::enter(SCENE_BATTLE, MODE_LEVEL);
}
