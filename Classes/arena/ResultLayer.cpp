/*
 * Shows the result of a battle over the battle scene and carries the player on to whatever comes
 * next. init copies the battle's record, settles whether a rate dialog or a native ad shares the
 * screen, builds the stage or arena result to suit, then asks for the ads and pops the content in.
 * A button press or the back key then leads to one of the exits, which close the battle scene
 * before entering another; reviving instead returns to the running battle. _clickTag is shared by
 * buttons and back key, so that only one exit is taken.
 */
#include "arena/ResultLayer.h"
#include "app/SceneFlow.h"

#include <string>

#include "app/AppConfig.h"
#include "app/NativeUtils.h"
#include "app/SimpleAudio.h"
#include "arena/BattleScene.h"
#include "data/UserData.h"
#include "data/Util.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/CSwallowTouchLayer.h"
#include "menus/HostActions.h"
#include "menus/MenuButton.h"
#include "menus/PopRateLayer.h"
#include "utils/VisibleAreaAnchor.h"

using engine::Vec2;

namespace {

constexpr const char* kNumberFont = "fonts/red.ttf";
constexpr float kNumberSize = 63;
constexpr const char* kSecondAdKey = "ResultLayer::secondAd";

engine::Label* addNumber(engine::Node* parent, int value, const Vec2& at) {
    engine::Label* label =
        engine::Label::createWithTTF(std::to_string(value), kNumberFont, kNumberSize);
    if (label != nullptr) {
        label->setPosition(at);
        parent->addChild(label);
    }
    return label;
}

void addTime(engine::Node* parent, const std::string& time, const Vec2& at) {
    if (engine::Label* label = engine::Label::createWithBMFont("fonts/tank.fnt", time)) {
        label->setPosition(at);
        parent->addChild(label);
    }
}

// The picture of the coins won, with the number beside it.
void addCoins(engine::Node* parent, int coins, const Vec2& at) {
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_coin_1.png");
    if (coin == nullptr) {
        return;
    }
    coin->setPosition(at);
    parent->addChild(coin);
    if (engine::Label* amount = engine::Label::createWithBMFont("fonts/tank_font_72.fnt",
                                                                "+" + std::to_string(coins))) {
        amount->setAnchorPoint(Vec2(0, 0.5f));
        amount->setPosition(100, 10);
        coin->addChild(amount);
    }
}

// Grows a node to full size after a wait. The caller must set the scale to 0 first, as nothing
// here does, or the node would stand there at full size from the start.
engine::ActionInterval* popIn(float delay, float duration) {
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseBackIn::create(engine::ScaleTo::create(duration, 1.0f)));
}

}  // namespace

ResultLayer* ResultLayer::create(BattleScene* scene) {
    auto* layer = new ResultLayer();
    return engine::autoreleased(layer, layer->init(scene));
}

bool ResultLayer::init(BattleScene* scene) {
    if (!BaseLayer::init() || scene == nullptr) {
        return false;
    }
    // Kept as a copy, so that the layouts and the exits below all work from the record as it stood
    // when the layer was made.
    _result = UserData::getInstance()->getBattleResult();
    _battleScene = scene;
    bool withNativeAd = NativeUtils::getInstance()->CanPlayNativeAd();
    // A dialog that could not be made is not offered, and keeps no ad away.
    PopRateLayer* rate =
        AppConfig::getInstance()->shouldOfferRate() ? PopRateLayer::create() : nullptr;
    const bool rateOffered = rate != nullptr;
    if (rateOffered) {
        // The rate dialog wins over the native ad. Clearing the flag here, before any layout is
        // built, gives the full-width board and keeps requestAds from asking for an ad underneath
        // the dialog.
        withNativeAd = false;
        addChild(rate, kRateDialogZOrder);
    }
    addChild(CSwallowTouchLayer::create(128));
    // Over the whole design area and scaled about its middle, so the result pops up from the
    // centre of the screen.
    _contentNode = engine::Node::create();
    _contentNode->setContentSize(getContentSize());
    _contentNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    _contentNode->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_contentNode);
    // Stages get their result from the battle scene; the other modes are laid out here.
    if (_result.gameMode == MODE_LEVEL) {
        initLevelResultUI(withNativeAd);
    } else {
        initBattleResultUI(withNativeAd);
    }
    requestAds(withNativeAd, rateOffered);

    // The content starts to grow after 0.5 seconds and is full size at 0.7, when the banner is
    // hidden once more after the call in requestAds.
    _contentNode->setScale(0);
    _contentNode->runAction(engine::Sequence::create(
        popIn(0.5f, 0.2f),
        engine::CallFunc::create([] { NativeUtils::getInstance()->HideBanner(); })));
    return true;
}

// At most one kind of ad is asked for: the native one when the layout left room for it, else two
// full-screen requests if the record has gameOverFlag set and no rate dialog is up. The banner is
// hidden in every case.
void ResultLayer::requestAds(bool withNativeAd, bool rateOffered) {
    NativeUtils* native = NativeUtils::getInstance();
    if (withNativeAd) {
        engine::Size frame = engine::Director::getInstance()->getFrameSize();
        // Fractions of the frame, not of the design area, cut to whole numbers: a frame of 1920 by
        // 1080 gives 960, 648, 576 and 630.
        native->PlayNativeAd(
            static_cast<int>(frame.width * 0.5), static_cast<int>(frame.height * 0.6),
            static_cast<int>(frame.width * 0.3), static_cast<int>(frame.height * 0.5 + 90));
    } else if (_result.gameOverFlag && !rateOffered) {
        native->ShowFullScreenAD(0);
        // The second request follows half a second after the first, scheduled on this layer under
        // its own key.
        scheduleOnce([](float) { NativeUtils::getInstance()->ShowFullScreenAD(1); }, 0.5f,
                     kSecondAdKey);
    }
    native->HideBanner();
}

void ResultLayer::initBattleResultUI(bool withNativeAd) {
    bool unlimited = _result.gameMode == MODE_ARENA_ELIMINATION;
    // A countdown of zero means the time ran out, so words take the place of a clock reading.
    std::string time =
        _result.countdownSec != 0 ? Util::ParseSecToString(_result.countdownSec) : "Time Out";
    // Both layouts return their width because the buttons below are spread by it.
    float width = withNativeAd ? addPadBesideAd(unlimited, time) : addScoreBoard(unlimited, time);
    const struct {
        int tag;
        const char* picture;
        int slot;
    } buttons[] = {{TAG_SHARE, "ui_btn_share_plus.png", -1},
                   {TAG_BACK, "ui_btn_back_plus.png", 0},
                   {TAG_PLAY, "ui_btn_play_plus.png", 1}};
    engine::Node* row = addAnchored(Vec2(0.5f, 0));
    for (const auto& entry : buttons) {
        engine::ui::Button* button =
            MenuButton::create(entry.tag, entry.picture, engine::ui::TextureResType::PLIST,
                               [this](engine::Ref* sender) { onButtonClickCallback(sender); });
        // Slots count from the middle of the row: a board 800 wide puts share at -420, back at 0
        // and play at 420.
        button->setPosition(entry.slot * (width / 2 + 20), 230);
        button->setScale(0);
        button->runAction(popIn(0.3f, 0.2f));
        row->addChild(button);
        _buttons.push_back(button);
    }
}

engine::Node* ResultLayer::addAnchored(const Vec2& share) {
    VisibleAreaAnchor* anchor = VisibleAreaAnchor::create(share);
    _contentNode->addChild(anchor);
    return anchor;
}

float ResultLayer::addPadBesideAd(bool unlimited, const std::string& time) {
    engine::Scale9Sprite* pad = engine::Scale9Sprite::createWithSpriteFrameName(
        "ui_pad_white.9.png", engine::Rect(16, 16, 4, 4));
    if (pad == nullptr) {
        return 0;
    }
    // The pad follows the visible area, and its contents follow the pad. At 1920 by 1080 it is 576
    // by 648, with the title at 598, the time at 448, the kills at 384, the deaths at 264 and the
    // coins at 114.
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Size size(visible.width * 0.3f, visible.height * 0.6f);
    pad->setContentSize(size);
    pad->setPosition(0, 110);
    addAnchored(Vec2(0.6f, 0.5f))->addChild(pad);
    _board = pad;
    float titleY = size.height - 50;
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(
            unlimited ? "ui_game_over_no_limit.png" : "ui_game_over_5m.png")) {
        title->setPosition(size.width / 2, titleY);
        pad->addChild(title);
    }
    float rowOne = size.height / 2 + 60;
    float rowTwo = rowOne - 120;
    const struct {
        const char* icon;
        int value;
        int rank;
        float y;
    } rows[] = {{"ui_game_over_kill.png", _result.kills, _result.killsRank, rowOne},
                {"ui_game_over_dead.png", _result.deaths, _result.deathsRank, rowTwo}};
    for (const auto& row : rows) {
        // Each row pairs its own icon with the same rank icon; the value and the rank are then
        // written to the right of their icons.
        for (const auto& [icon, x] :
             {std::pair{row.icon, 100.0f}, std::pair{"ui_game_over_rank.png", 380.0f}}) {
            if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon)) {
                picture->setPosition(x, row.y);
                pad->addChild(picture);
            }
        }
        addNumber(pad, row.value, Vec2(200, row.y));
        addNumber(pad, row.rank, Vec2(480, row.y));
    }
    addTime(pad, time, Vec2(size.width / 2, titleY - 150));
    addCoins(pad, _result.coins, Vec2(size.width / 2 - 100, rowTwo - 150));
    return size.width;
}

float ResultLayer::addScoreBoard(bool unlimited, const std::string& time) {
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(
        unlimited ? "ui_game_over_no_limit_score_pad_plus.png"
                  : "ui_game_over_5m_score_pad_plus.png");
    if (board == nullptr) {
        return 0;
    }
    addAnchored(Vec2(0.5f, 0.6f))->addChild(board);
    _board = board;
    engine::Size size = board->getContentSize();
    // Fixed offsets that belong to the board's picture: kills and deaths count from its left edge,
    // their ranks from its right. A picture of another size needs them measured again.
    addNumber(board, _result.kills, Vec2(350, 190));
    addNumber(board, _result.deaths, Vec2(350, 90));
    addNumber(board, _result.killsRank, Vec2(size.width - 180, 190));
    addNumber(board, _result.deathsRank, Vec2(size.width - 180, 90));
    addTime(board, time, Vec2(size.width / 2 - 200, size.height - 190));
    addCoins(board, _result.coins, Vec2(size.width / 2 + 100, size.height - 180));
    return size.width;
}

// Null for an unknown tag, and after a stage, as only the arena layout fills _buttons.
engine::ui::Button* ResultLayer::getButton(int tag) const {
    for (engine::ui::Button* button : _buttons) {
        if (button->getTag() == tag) {
            return button;
        }
    }
    return nullptr;
}

void ResultLayer::onButtonClickCallback(engine::Ref* sender) {
    // One way out only: a second quick press must neither book the battle again nor open a
    // second scene. Sharing leaves the screen as it is and can be repeated.
    if (_clickTag > 0) {
        return;
    }
    int tag = static_cast<engine::Node*>(sender)->getTag();
    // TAG_SHARE is 0, so storing it leaves the guard above open; the other tags are above 0 and
    // shut it. A new button that should work repeatedly must not store a positive tag.
    _clickTag = tag;
    // Reviving takes this layer off the scene, which may let it go before the press is done.
    const engine::Retained<ResultLayer> keptToTheEnd(this);
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    NativeUtils* native = NativeUtils::getInstance();
    native->HideNativeAd();
    switch (tag) {
        case TAG_SHARE:
            HostActions::share(HostActions::kAboveTheResult);
            break;
        case TAG_REPLAY:
            replay();
            break;
        case TAG_BACK:
            doBackHome();
            break;
        case TAG_PLAY:
            native->ShowBanner();
            native->HideNativeAd();
            // Only a timed battle still running is resumed; one that has ended falls through to
            // replay() and starts afresh.
            if (_result.gameMode == MODE_ARENA_TIMED &&
                _battleScene->getSceneStatus() == BATTLE_SCENE_RUNNING) {
                // Destroyed before the clock first ticked: the battle goes on.
                _battleScene->reviveChosen();
            } else if (_result.gameMode == MODE_LEVEL) {
                playNextStage();
            } else {
                replay();
            }
            break;
        default:
            break;
    }
}

void ResultLayer::initLevelResultUI(bool withNativeAd) {
    _battleScene->buildStageResult(this, _result, withNativeAd);
}

// Moves on only while the current stage is below the unlocked one: stage 4 with 5 unlocked enters
// 5, while stage 5 with 5 unlocked goes back to the selection.
void ResultLayer::playNextStage() {
    UserData* save = UserData::getInstance();
    if (save->getCurLevel() >= save->getUnlockLevel()) {
        doBackHome();
        return;
    }
    // Closed before the current level is raised, so that anything done on closing still finds the
    // stage just played.
    _battleScene->onSceneClose(false);
    save->setCurLevel(save->getCurLevel() + 1);
    SceneFlow::enter(SCENE_BATTLE, MODE_LEVEL);
}

void ResultLayer::replay() {
    _battleScene->onSceneClose(false);
    // Saved after the battle has closed and before the next scene is entered; doBackHome keeps the
    // same order.
    UserData::getInstance()->saveTotalUserData();
    SceneFlow::enter(SCENE_BATTLE, static_cast<EGameMode>(_result.gameMode));
}

void ResultLayer::doBackHome() {
    NativeUtils::getInstance()->HideNativeAd();
    _battleScene->onSceneClose(false);
    // A stage returns to its selection without the save of totals made for the other modes.
    if (_result.gameMode == MODE_LEVEL) {
        SceneFlow::enter(SCENE_LEVEL_SELECT, MODE_LEVEL);
        return;
    }
    UserData::getInstance()->saveTotalUserData();
    SceneFlow::enter(SCENE_HOME, static_cast<EGameMode>(_result.gameMode));
}

void ResultLayer::doBackHander() {
    // The same guard as the buttons': back does nothing once an exit is chosen, but still works
    // after sharing. The value stored next is positive, so it blocks later presses too.
    if (_clickTag > 0) {
        return;
    }
    _clickTag = kBackKeyClickTag;
    doBackHome();
}
