/*
 * Runs one stage on top of BattleScene, supplying the level world, the HUD, the pause dialog and
 * the stage result. The constructor settles whether this is an award stage, and the HUD builders
 * and updateHUD choose between coins and kill score by that flag. initHUD makes the labels, the
 * pause button and the hearts once, and updateHUD then reads the battle layer and writes into
 * them. Pause requests from the button and from the background notification meet in onGamePause.
 */
#include "level/LevelScene.h"

#include <cstdio>
#include <string>

#include "arena/ResultLayer.h"
#include "arena/User.h"
#include "data/UserData.h"
#include "engine/2d/Animate.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "level/LevelLayer.h"
#include "level/LevelResultPanel.h"
#include "menus/MenuButton.h"
#include "menus/PopPauseLayer.h"
#include "menus/TipLayer.h"
#include "utils/AnimationUtil.h"
#include "world/Tank.h"

using engine::Size;
using engine::Vec2;

namespace {

// A centre of 4 by 4 units, 16 in from the corner, is what stretches, so the rounded corners keep
// their size on panels of different widths.
const engine::Rect kPadInsets(16, 16, 4, 4);
const Size kScorePanelSize(400, 80);
const Size kLifePanelSize(275, 80);
constexpr float kHeartStep = 55;
constexpr const char* kHudFont = "fonts/red.ttf";
constexpr float kCoinFlightSeconds = 0.3f;

// The visible area need not begin at (0, 0), so HUD positions add the origin instead of using the
// size alone.
struct Visible {
    Vec2 origin;
    Size size;
    float top() const { return origin.y + size.height; }
};

Visible visibleArea() {
    engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

// Position refers to the anchor: (0, 0.5) pins the panel's left edge and (1, 0.5) its right edge.
// Returns null, with nothing added to the parent, when the sprite cannot be made, so callers must
// check before filling the panel.
engine::Scale9Sprite* addPanel(engine::Node* parent, const Size& size, const Vec2& anchor,
                               const Vec2& position) {
    engine::Scale9Sprite* panel =
        engine::Scale9Sprite::createWithSpriteFrameName("ui_pad_color.9.png", kPadInsets);
    if (panel != nullptr) {
        panel->setContentSize(size);
        panel->setAnchorPoint(anchor);
        panel->setPosition(position);
        parent->addChild(panel);
    }
    return panel;
}

}  // namespace

LevelScene* LevelScene::create(int level) {
    // init runs only after construction is complete, so virtual calls made from it reach this
    // class's overrides.
    auto* scene = new LevelScene(level);
    return engine::autoreleased(scene, scene->init());
}

LevelScene::LevelScene(int level)
    : BattleScene(MODE_LEVEL),
      _level(level),
      _awardLevel(UserData::getInstance()->checkAwardLevel(level)) {}

LevelScene::~LevelScene() {
    // The observer added in init captures this scene; left registered, it would be called on a
    // destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LevelScene::init() {
    if (!BattleScene::init()) {
        return false;
    }
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { onGamePause(sender); }, kDidEnterBackground);
    // The cast relies on createBattleLayer returning a LevelLayer, so the two have to change
    // together.
    auto* world = static_cast<LevelLayer*>(_battleLayer);
    if (!world->isPlayable()) {
        // Above the player, who starts in the middle; the pause button still leads away.
        const Visible visible = visibleArea();
        TipLayer* notice = TipLayer::create("The map of stage " + std::to_string(_level) +
                                                " is damaged and cannot be played.\n"
                                                "Reinstall Korvane to mend it.",
                                            false);
        if (notice != nullptr) {
            notice->setPosition(visible.origin +
                                Vec2(visible.size.width / 2, visible.size.height * 0.7f));
            // One below the dialogs' order, so the pause dialog is drawn over the notice. init
            // still succeeds with a damaged map, which keeps the scene and its pause button
            // working.
            addChild(notice, kDialogZOrder - 1);
        }
    }
    return true;
}

void LevelScene::updateRankUI() {}

void LevelScene::buildStageResult(ResultLayer* layer, const ResultData& result, bool withNativeAd) {
    // The panel goes into the layer's content node while the layer itself shakes. Button presses
    // go back to the layer through a raw pointer, so the buttons must not outlive it.
    LevelResultPanel::build(
        {layer->getContentNode(), layer,
         [layer](engine::Ref* sender) { layer->onButtonClickCallback(sender); }},
        result, UserData::getInstance()->getCurLevel(), withNativeAd);
}

BattleLayer* LevelScene::createBattleLayer() {
    return LevelLayer::create(this);
}

// The pause button has to come before the score panel, which takes its own position from the
// button's right edge.
void LevelScene::initHUD() {
    addStagePlate();
    addPauseButton();
    addScorePanel();
    addLifePanel();
}

void LevelScene::addStagePlate() {
    const Visible visible = visibleArea();
    engine::Scale9Sprite* plate = engine::Scale9Sprite::createWithSpriteFrameName(
        "level_pad.png", engine::Rect(32, 34, 18, 6));
    if (plate == nullptr) {
        return;
    }
    plate->setContentSize(Size(200, 120));
    plate->setAnchorPoint(Vec2(0.5f, 1));
    // Anchored at its top edge and raised by 40, the plate shows only 80 of its 120 units. The
    // label at height 40 therefore sits in the middle of the visible part.
    plate->setPosition(visible.origin.x + visible.size.width / 2, visible.top() + 40);
    addChild(plate);
    char text[32];
    // Pads to two digits: stage 7 reads "Level 07" and stage 12 "Level 12".
    std::snprintf(text, sizeof text, "Level %02d", UserData::getInstance()->getCurLevel());
    _stageLabel = engine::Label::createWithTTF(text, kHudFont, 42);
    if (_stageLabel != nullptr) {
        _stageLabel->setPosition(100, 40);
        plate->addChild(_stageLabel);
    }
}

void LevelScene::addPauseButton() {
    const Visible visible = visibleArea();
    _pauseButton = MenuButton::create(0, "btn_pause.png", engine::ui::TextureResType::PLIST,
                                      [this](engine::Ref* sender) { onGamePause(sender); });
    _pauseButton->setAnchorPoint(Vec2(0, 0.5f));
    _pauseButton->setPosition(visible.origin.x + 30, visible.top() - 50);
    addChild(_pauseButton);
}

void LevelScene::addScorePanel() {
    const Visible visible = visibleArea();
    // Position plus width is the right edge only because the button is anchored at its left side.
    // With a button 60 wide, the panel starts at 30 + 60 + 10 = 100 from the visible left edge.
    const float right = _pauseButton->getPositionX() + _pauseButton->getContentSize().width;
    engine::Scale9Sprite* panel =
        addPanel(this, kScorePanelSize, Vec2(0, 0.5f), Vec2(right + 10, visible.top() - 50));
    if (panel == nullptr) {
        return;
    }
    const float middle = kScorePanelSize.height / 2;
    _scoreLabel = engine::Label::createWithTTF(_awardLevel ? "0" : "kill score: 0", kHudFont, 48);
    if (_scoreLabel != nullptr) {
        _scoreLabel->setAnchorPoint(Vec2(0, 0.5f));
        // On an award stage the text starts at 80 to leave room for the coin picture centred at
        // 30.
        _scoreLabel->setPosition(_awardLevel ? 80 : 20, middle);
        panel->addChild(_scoreLabel);
    }
    if (_awardLevel) {
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_coin_1.png")) {
            coin->setPosition(30, middle);
            panel->addChild(coin);
        }
    }
}

void LevelScene::addLifePanel() {
    const Visible visible = visibleArea();
    engine::Scale9Sprite* panel =
        addPanel(this, kLifePanelSize, Vec2(1, 0.5f),
                 Vec2(visible.origin.x + visible.size.width - 20, visible.top() - 50));
    if (panel == nullptr) {
        return;
    }
    for (int i = 0; i < kHeartCount; ++i) {
        // Slots run from right to left: with a width of 275 and a step of 55 the centres are at
        // 220, 165, 110 and 55.
        const Vec2 slot(kLifePanelSize.width - kHeartStep - kHeartStep * i,
                        kLifePanelSize.height / 2);
        if (engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("heart_hurt.png")) {
            empty->setPosition(slot);
            panel->addChild(empty);
        }
        // The full heart lies over the empty one in the same slot, so hiding it uncovers the hurt
        // picture. Only full hearts are kept, as updateHUD needs no others.
        if (engine::Sprite* full = engine::Sprite::createWithSpriteFrameName("heart.png")) {
            full->setPosition(slot);
            panel->addChild(full);
            _hearts.push_back(full);
        }
    }
}

void LevelScene::updateHUD(float) {
    auto* ring = _dashButton != nullptr
                     ? static_cast<engine::ProgressTimer*>(_dashButton->getChildByTag(kDashRingTag))
                     : nullptr;
    // Stays 0 when there is no player tank, which hides every full heart below.
    int life = 0;
    Tank* tank = _battleLayer->getPlayerTank();
    if (tank != nullptr) {
        if (ring != nullptr) {
            ring->setPercentage(tank->getDashCDTimePercentage());
        }
        if (_scoreLabel != nullptr) {
            _scoreLabel->setString(_awardLevel
                                       ? std::to_string(_battleLayer->getCoin())
                                       : "kill score: " +
                                             std::to_string(_battleLayer->getPlayer()->getScore()));
        }
        life = tank->getLife();
    } else if (_dashButton != nullptr && !_dashButton->isEnabled()) {
        // Without a tank the dash button is enabled again and its ring emptied; checking isEnabled
        // first avoids repeating this each frame. The score label keeps its last text.
        _dashButton->setEnabled(true);
        if (ring != nullptr) {
            ring->setPercentage(0);
        }
    }
    for (size_t i = _hearts.size(); i-- > 0;) {
        // Heart i shows while i is below the life. With a life of 2, the hearts at 220 and 165
        // stay and the two on the left turn empty.
        _hearts[i]->setVisible(static_cast<int>(i) < life);
    }
}

void LevelScene::onGamePause(engine::Ref*) {
    // A stage that has ended keeps its game-over dialog, even when the app goes to the background.
    if (engine::Director::getInstance()->isPaused() || _dialogType == POP_GAME_OVER) {
        return;
    }
    closePopLayer();
    openPopLayer(PopPauseLayer::create(this), POP_PAUSE);
}

Vec2 LevelScene::getCoinTarget() const {
    const Visible visible = visibleArea();
    // Same height as the pause button and the score panel, 50 below the visible top; moving those
    // means moving this too.
    return Vec2(visible.origin.x + 120, visible.top() - 50);
}

void LevelScene::animateAddCoinToUI(const Vec2& position) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_coin_1.png");
    if (coin == nullptr) {
        return;
    }
    coin->setPosition(position);
    addChild(coin);
    if (engine::Animate* spin = AnimationUtil::getCoinAction()) {
        // The spin never ends, so it runs beside the flight and not inside the sequence.
        // RemoveSelf takes the coin away after 0.3 seconds, and the spin goes with it.
        coin->runAction(engine::RepeatForever::create(spin));
    }
    coin->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(kCoinFlightSeconds, getCoinTarget()), 0.3f),
        engine::RemoveSelf::create()));
}
