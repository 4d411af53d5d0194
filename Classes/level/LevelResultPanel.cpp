/*
 * Builds what is shown when a stage ends: a pad with title and stamp, then either the coins won or
 * the rating rows with a medal, and a row of buttons beneath. The build runs once from top to
 * bottom, and each helper adds its nodes to the pad it is handed, whose content size must already
 * be set because positions are worked out from it. Scores, coins and medal arrive finished in the
 * result data; here they are only turned into text and picture names. The stamp and the buttons
 * start hidden or at zero scale and are brought in by actions that run after the build has
 * returned.
 */
#include "level/LevelResultPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/NativeUtils.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/MenuButton.h"
#include "utils/ActionUtil.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kTitleFont = "fonts/tank_font_72.fnt";
constexpr const char* kRowFont = "fonts/red.ttf";
// The rows' text is sized so that the longest name ("accuracy rating:") and the widest value
// keep apart on the pad, and one row's box ends before the next begins.
constexpr float kRowFontSize = 38;
constexpr float kRowStep = 50;
constexpr float kRowNameX = 50;
constexpr float kRowValueInset = 50;  // values stand right-aligned this far from the right edge
// Dark ink on the pale pad.
const engine::Color4B kRowInk(70, 50, 30, 255);
// The stamp lands in the top-left corner and the medal stands in the top-right one, both
// above the title, which sits lower than either reaches and is shrunk, when need be, to leave a
// margin on either side. So the rows below keep their room even on the flattest screens.
constexpr float kStampScale = 0.5f;
constexpr float kMedalScale = 0.8f;
// Both corner values run to the centre of the stamp or medal: 80 in from the pad's side and 60
// down from its top. The title's drop is likewise measured from the top to its middle.
constexpr float kCornerX = 80;
constexpr float kCornerDrop = 60;
constexpr float kTitleDrop = 140;
constexpr float kTitleMaxScale = 0.75f;
constexpr float kTitleMargin = 40;
// On a flat screen the pad is short, and rows kept about its middle would reach up into the
// title: the first row then stands this far below the title's middle instead.
constexpr float kTitleToRows = 80;

// Only scales up to 1, so the node must be given its small starting scale before this action runs.
engine::ActionInterval* popIn(float delay, float duration) {
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseBackIn::create(engine::ScaleTo::create(duration, 1.0f)));
}

// The anchor sits on the aligned edge, so `x` is the left end of a name but the right end of a
// value, and longer values grow leftwards. Returns null, with the pad unchanged, when the label
// cannot be made.
engine::Label* addRowLabel(engine::Node* pad, const std::string& text, float x, float y,
                           bool alignRight) {
    engine::Label* label = engine::Label::createWithTTF(
        text, kRowFont, kRowFontSize, Size(),
        alignRight ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
    if (label != nullptr) {
        label->setTextColor(kRowInk);
        label->setAnchorPoint(Vec2(alignRight ? 1.0f : 0.0f, 0.5f));
        label->setPosition(x, y);
        pad->addChild(label);
    }
    return label;
}

// Text only, nothing is divided: 240 of 300 gives "240/300".
std::string ratio(int value, int of) {
    return std::to_string(value) + "/" + std::to_string(of);
}

void addRatingRows(engine::Node* pad, const ResultData& result, int stage) {
    const Size size = pad->getContentSize();
    // The total is the score as rated elsewhere, not a sum of the rows above it.
    const struct {
        const char* name;
        std::string value;
    } rows[] = {
        {"level score:", std::to_string(stage * 100)},
        {"accuracy rating:", ratio(result.accuracyScore, 300)},
        {"health rating:", ratio(result.healthScore, 1000)},
        {"kill rating:", ratio(result.killScore, result.enemyScoreTotal)},
        {"total:", std::to_string(result.levelScore)},
    };
    // The two heights meet at a pad 540 high. At 600 the first row stands at min(350, 380) = 350;
    // at 500 it is min(300, 280) = 280, held down by the title. Four steps of 50 then put the last
    // row 200 lower.
    float y = std::min(size.height / 2 + 50, size.height - kTitleDrop - kTitleToRows);
    for (const auto& row : rows) {
        addRowLabel(pad, row.name, kRowNameX, y, false);
        addRowLabel(pad, row.value, size.width - kRowValueInset, y, true);
        y -= kRowStep;
    }
}

void addCoinsWon(engine::Node* pad, int coins) {
    const Size size = pad->getContentSize();
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_coin_1.png");
    if (coin == nullptr) {
        return;
    }
    coin->setPosition(size.width / 2 - 100, size.height / 2);
    pad->addChild(coin);
    if (engine::Label* amount =
            engine::Label::createWithBMFont(kTitleFont, "+" + std::to_string(coins))) {
        amount->setAnchorPoint(Vec2(0, 0.5f));
        // Relative to the coin, not the pad, since the amount is the coin's child and moves with
        // it.
        amount->setPosition(100, 10);
        coin->addChild(amount);
    }
}

// The shake and the hiding of the banner hang on the stamp's own action, so neither happens when
// its picture is missing and null is returned.
engine::Sprite* addStamp(engine::Node* pad, engine::Node* shaken, bool cleared) {
    engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName(
        cleared ? "lb_mission_complete.png" : "lb_mission_failed.png");
    if (stamp == nullptr) {
        return nullptr;
    }
    const Size size = pad->getContentSize();
    stamp->setPosition(kCornerX, size.height - kCornerDrop);
    stamp->setVisible(false);
    stamp->setScale(5.0f);
    pad->addChild(stamp, 2);
    // Unseen for 0.8 s, then shrinks from 5 to 0.5 in 0.3 s, so the callback comes about 1.1 s
    // after the start. It holds `shaken` as a plain pointer, and that node must still exist by
    // then.
    stamp->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::Show::create(),
        engine::EaseOut::create(engine::ScaleTo::create(0.3f, kStampScale), 0.3f),
        engine::CallFunc::create([shaken] {
            shaken->runAction(ActionUtil::actionShake(0.3f, false));
            NativeUtils::getInstance()->HideBanner();
        })));
    return stamp;
}

}  // namespace

LevelResultPanel LevelResultPanel::build(const Host& host, const ResultData& result, int stage,
                                         bool withNativeAd) {
    LevelResultPanel built;
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    built.panel = engine::Scale9Sprite::createWithSpriteFrameName("ui_pad_white.9.png",
                                                                  engine::Rect(16, 16, 4, 4));
    // Without a pad nothing else is built, the buttons included, so the caller has to check
    // `panel`.
    if (built.panel == nullptr) {
        return built;
    }
    const Size size(visible.width * 0.3f, visible.height * 0.6f);
    built.panel->setContentSize(size);
    // Placed on the visible area, which on a screen narrower than 4:3 does not start at 0.
    if (withNativeAd) {
        // Anchored by its left edge at 60% of the visible width and 30% wide, the pad ends at 90%
        // and leaves the left part free.
        built.panel->setAnchorPoint(Vec2(0, 0.5f));
        built.panel->setPosition(origin.x + visible.width * 0.6f,
                                 origin.y + visible.height * 0.5f + 100);
    } else {
        built.panel->setPosition(origin.x + visible.width * 0.5f,
                                 origin.y + visible.height * 0.5f + 110);
    }
    host.content->addChild(built.panel);

    built.title = engine::Label::createWithBMFont(
        kTitleFont, result.levelPassed ? "awesome victory" : "total failure");
    if (built.title != nullptr) {
        // Shrinks only when needed: on a pad 380 wide, 300 is left between the margins, so a 600
        // wide title gets 0.5, while a 300 wide one would fit at 1 and is capped at 0.75.
        const float fit = (size.width - 2 * kTitleMargin) / built.title->getContentSize().width;
        built.title->setScale(std::min(kTitleMaxScale, fit));
        built.title->setPosition(size.width / 2, size.height - kTitleDrop);
        built.panel->addChild(built.title);
    }
    built.stamp = addStamp(built.panel, host.shaken, result.levelPassed);

    if (UserData::getInstance()->checkAwardLevel(stage)) {
        addCoinsWon(built.panel, result.coins);
    } else {
        addRatingRows(built.panel, result, stage);
        // A lost stage skips this, and the check below then relies on `medal` having started as
        // null.
        if (result.levelPassed) {
            built.medal = engine::Sprite::createWithSpriteFrameName(
                "medal_" + std::to_string(result.medal) + ".png");
        }
        if (built.medal != nullptr) {
            built.medal->setScale(kMedalScale);
            built.medal->setPosition(size.width - kCornerX, size.height - kCornerDrop);
            built.panel->addChild(built.medal);
        }
    }

    // The buttons are centred on the visible area, not on the pad, so they stay put when the pad
    // moves aside for an ad. With 1000 visible the pad is 300 wide, `d` is 170, and the places are
    // 330, 500 and 670.
    const float c = origin.x + visible.width * 0.5f;
    const float d = size.width * 0.5f + 20;
    const float y = origin.y + 80 + 150;
    // After a loss there is no next button, and replay takes its place on the right instead of the
    // middle.
    const struct {
        int tag;
        const char* picture;
        float x;
        bool shown;
    } buttons[] = {
        {TAG_HOME, "ui_btn_back_plus.png", c - d, true},
        {TAG_REPLAY, "ui_btn_replay_plus.png", result.levelPassed ? c : c + d, true},
        {TAG_NEXT, "ui_btn_play_plus.png", c + d, result.levelPassed},
    };
    for (const auto& entry : buttons) {
        if (!entry.shown) {
            continue;
        }
        engine::ui::Button* button = MenuButton::create(
            entry.tag, entry.picture, engine::ui::TextureResType::PLIST, host.onButton);
        button->setPosition(entry.x, y);
        button->setScale(0);
        button->runAction(popIn(0.3f, 0.2f));
        host.content->addChild(button);
    }
    return built;
}
