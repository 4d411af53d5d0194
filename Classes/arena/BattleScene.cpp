/*
 * Runs the drawn battle: it builds the world and the HUD around it, turns touches and key actions
 * into world commands, and answers the battle rules with labels and dialogs. In each running frame
 * update() takes direction and fire from _controls, tells the observer, moves and ticks the world,
 * then refreshes the HUD. Presses between frames and clock readings go to the same observer, so
 * its record keeps the order in which the battle took them. The controls, the observer and the
 * world must be in place before the HUD, because the timed countdown reads the clock as soon as it
 * is set up. Closing runs through the rules, which call back battleClosed() to stop the updates
 * and end the record.
 */
#include "arena/BattleScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/NativeUtils.h"
#include "app/SimpleAudio.h"
#include "arena/BattleLayer.h"
#include "arena/BattleObserver.h"
#include "arena/BattleSceneWatcher.h"
#include "arena/BulletListNode.h"
#include "arena/RankNode.h"
#include "arena/ResultLayer.h"
#include "arena/User.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/Util.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "menus/CSwallowTouchLayer.h"
#include "menus/MenuButton.h"
#include "menus/PopBackHomeLayer.h"
#include "menus/PopReliveLayer.h"
#include "utils/Joystick.h"
#include "utils/KillTipBarNode.h"
#include "utils/PlayerControls.h"
#include "utils/VisibleAreaAnchor.h"
#include "world/Tank.h"

using engine::Vec2;

namespace {

constexpr const char* kResultKey = "BattleScene::result";
constexpr float kJoystickRadius = 60.0f;
// Stands in for the frame's dt in fire and dash commands, so a press between frames, which has no
// dt of its own, is carried out with the same step as one inside update().
constexpr float kFireStep = 0.017f;
// The queue moves on after one second although a tip is asked to show for two, so with several
// kills waiting the next tip takes over the bar early.
constexpr float kTipSeconds = 1.0f;
constexpr float kTipShown = 2.0f;
constexpr float kRadarRefresh = 0.1f;
// Range and scale together set how far out a marker can get: 1920 * 0.08 = 153.6 from the radar's
// centre.
constexpr float kRadarRange = 1920.0f;
constexpr float kRadarScale = 0.08f;
constexpr float kExpBarWidth = 600.0f;
constexpr float kExpBarHeight = 16.0f;
constexpr float kResultDelay = 0.3f;
constexpr uint8_t kDashRingOpacity = 160;
// Space kept between the HUD's pieces and from the visible area's edges.
constexpr float kHudMargin = 20.0f;

// The scale at which a panel of `height` fits `room` with a margin to spare; never above 1.
float fitScale(float height, float room) {
    float usable = room - kHudMargin;
    // A height of 700 in a room of 580 leaves 560 usable and gives 0.8. A room smaller than the
    // margin gives 0 rather than a negative scale, which would mirror the panel, and a height of 0
    // is caught before the division.
    return height <= usable || height <= 0 ? 1.0f : std::max(usable, 0.0f) / height;
}

// The corners and edge middles of the visible area the HUD hangs from.
const Vec2 kTopLeft(0, 1);
const Vec2 kTopCentre(0.5f, 1);
const Vec2 kTopRight(1, 1);
const Vec2 kBottomLeft(0, 0);
const Vec2 kBottomCentre(0.5f, 0);
const Vec2 kBottomRight(1, 0);

// The timed arena's length in the game table.
int tableTimeLimit() {
    // Without this row the limit is 0, and a timed battle ends at the first countdown call that
    // finds a full second gone.
    const _LevelProperty* game = DataManager::getInstance()->getLevelProperty(0);
    return game != nullptr ? static_cast<int>(game->timeModeSec) : 0;
}

// Returns a reference to the one shared pointer, so that setWatcher() can swap it in place. The
// scene never deletes the watcher.
BattleSceneWatcher*& sceneWatcher() {
    static BattleSceneWatcher* watcher = nullptr;
    return watcher;
}

}  // namespace

BattleScene* BattleScene::create(EGameMode mode) {
    auto* scene = new BattleScene(mode);
    return engine::autoreleased(scene, scene->init());
}

// Hands back the watcher set before, so a caller can restore it. The change reaches scenes
// initialised afterwards; a running one keeps the controls and observer it took in init().
BattleSceneWatcher* BattleScene::setWatcher(BattleSceneWatcher* watcher) {
    return std::exchange(sceneWatcher(), watcher);
}

// The rules only store the reference to this unfinished scene here; they call none of its host
// methods until the countdown starts in init().
BattleScene::BattleScene(EGameMode mode) : _gameMode(mode), _rules(mode, tableTimeLimit(), *this) {}

BattleScene::~BattleScene() {
    // A run that ends in the middle of a battle still leaves its replay.
    endRecording();
    // The callback holds a bare pointer to this scene and would outlive it otherwise.
    PlayerControls::getInstance()->clearActionCallback(this);
    // The next scene registers itself in its own init(), which may run before this one is
    // destroyed; its entry must not be wiped.
    if (UserManager::getInstance()->getBattleScene() == this) {
        UserManager::getInstance()->setBattleScene(nullptr);
    }
}

bool BattleScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    UserManager::getInstance()->setBattleScene(this);
    // Must come before initHUD(): the countdown's start time is read there, and a replay has to
    // supply that reading just as an observer has to hear it.
    if (BattleSceneWatcher* watcher = sceneWatcher()) {
        if (BattleControls* replay = watcher->takeControls(*this)) {
            _controls = replay;
        }
        _observer = watcher->observe(*this);
    }
    _rules.begin();

    _battleLayer = createBattleLayer();
    if (_battleLayer == nullptr) {
        return false;
    }
    addChild(_battleLayer);
    initHUD();
    initControls();
    // Needs the HUD and the controls both made, since the rank list is fitted against the fire
    // button and the radar against the joystick's pad.
    fitHudToHeight();

    _battleLayer->gameStart();
    // Until this call isRunning() is false, so frames and key actions do nothing while the world
    // is still being set up.
    _rules.start(_battleLayer);
    NativeUtils::getInstance()->ShowBanner();

    _killTipBar = KillTipBarNode::create();
    if (_killTipBar != nullptr) {
        _killTipBar->setPosition(0, -180);
        hudAnchor(kTopCentre)->addChild(_killTipBar);
    }
    listenToKeyboard();
    PlayerControls::getInstance()->setActionCallback(
        this, [this](EPlayerAction action, bool started) { onPlayerAction(action, started); });
    // The anchors follow a new window shape on their own; the panels' fit is the scene's.
    auto* resized = engine::EventListenerCustom::create(
        engine::Director::EVENT_FRAME_SIZE_CHANGED, [this](engine::EventCustom*) {
            // The anchors move first, because fitHudToHeight() measures the fire button and the
            // stick where they stand on screen.
            for (VisibleAreaAnchor* anchor : _hudAnchors) {
                anchor->place();
            }
            fitHudToHeight();
        });
    _eventDispatcher->addEventListenerWithSceneGraphPriority(resized, this);
    // One above the dialogs' order, so the layer also lies over any dialog opened during a watched
    // battle.
    if (isWatchedOnly()) {
        addChild(CSwallowTouchLayer::create(0), kDialogZOrder + 1);
    }
    scheduleUpdate();
    return true;
}

// Gives the one anchor for this share of the visible area, made at first use. Pieces hung on it
// are placed relative to that point: (-20, 0) under kTopRight is 20 left of the top right corner.
// The exact comparison works because callers pass the constants above.
VisibleAreaAnchor* BattleScene::hudAnchor(const Vec2& share) {
    for (VisibleAreaAnchor* anchor : _hudAnchors) {
        if (anchor->getShare() == share) {
            return anchor;
        }
    }
    VisibleAreaAnchor* anchor = VisibleAreaAnchor::create(share);
    addChild(anchor);
    _hudAnchors.push_back(anchor);
    return anchor;
}

BattleLayer* BattleScene::createBattleLayer() {
    return BattleLayer::create(this);
}

void BattleScene::initControls() {
    engine::Sprite* thumb = engine::Sprite::createWithSpriteFrameName("ui_wasd.png");
    engine::Sprite* pad = engine::Sprite::createWithSpriteFrameName("ui_wasd_pad4.png");
    _joystick = Joystick::create(Vec2(260, 340), kJoystickRadius, thumb, pad, true, false);
    if (_joystick != nullptr) {
        hudAnchor(kBottomLeft)->addChild(_joystick);
    }
    // The dash button comes first: addFireButton() takes its own place from the dash button's
    // position and width.
    addDashButton();
    addFireButton();
}

void BattleScene::addDashButton() {
    _dashButton =
        MenuButton::create(kDashTag, "btn_speed_up.png", engine::ui::TextureResType::PLIST,
                           [this](engine::Ref* sender) { onButtonClickCallback(sender); });
    engine::Size size = _dashButton->getContentSize();
    _dashButton->setPosition(-size.width / 2 - kHudMargin, size.height + 130);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("btn_speed_up.png")) {
        // A black copy of the button's picture lies over it as the cooldown ring. The percentage
        // set here lasts only until updateHUD() finds a player's tank; without the picture there
        // is no ring, which updateHUD() allows for.
        picture->setColor(engine::Color3B::black());
        engine::ProgressTimer* ring = engine::ProgressTimer::create(picture);
        ring->setReverseDirection(true);
        ring->setPercentage(80);
        // Dark enough to read as waiting, light enough to keep the button in sight.
        ring->setOpacity(kDashRingOpacity);
        ring->setPosition(size.width / 2, size.height / 2);
        _dashButton->addChild(ring, 0, kDashRingTag);
    }
    hudAnchor(kBottomRight)->addChild(_dashButton);
}

void BattleScene::addFireButton() {
    _fireButton =
        MenuButton::create(kFireTag, "ui_btn_fire.png", engine::ui::TextureResType::PLIST,
                           [this](engine::Ref* sender) { onButtonClickCallback(sender); });
    engine::Size size = _fireButton->getContentSize();
    // Keeps a gap of 20 between the two buttons. With a dash button 100 wide at x -70 and a fire
    // button 140 wide, x is -70 - 50 - 20 - 70 = -210, so its right edge is at -140 and the dash
    // button's left edge at -120.
    _fireButton->setPosition(
        _dashButton->getPositionX() - _dashButton->getContentSize().width / 2 - 20 - size.width / 2,
        size.height / 2 + 180);
    // Held, not clicked: the button fires every frame while a finger stays on it.
    _fireButton->addTouchEventListener(
        [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Any other touch type lets go of the fire. The button's own callback counts taps
            // separately, so a quick tap does not depend on this flag being set when a frame reads
            // it.
            _fireHeld = type == engine::ui::Widget::TouchEventType::BEGAN ||
                        type == engine::ui::Widget::TouchEventType::MOVED;
        });
    hudAnchor(kBottomRight)->addChild(_fireButton);
}

void BattleScene::fitHudToHeight() {
    engine::Director* director = engine::Director::getInstance();
    float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    if (_rankNode != nullptr && _fireButton != nullptr) {
        // Anchored at its top right corner, which stays put as it shrinks.
        float fireTop =
            _fireButton->convertToWorldSpace(Vec2(0, _fireButton->getContentSize().height)).y;
        _rankNode->setScale(fitScale(_rankNode->getContentSize().height, top - fireTop));
    }
    // The pad behind the radar is what gets scaled, so the markers and the player's arrow, all
    // beneath it, shrink along with it.
    engine::Node* radar = _radarNode != nullptr ? _radarNode->getParent() : nullptr;
    engine::Node* stickPad =
        _joystick != nullptr ? _joystick->getChildByTag(Joystick::kPadTag) : nullptr;
    if (radar != nullptr && stickPad != nullptr) {
        float stickTop =
            stickPad->convertToWorldSpace(Vec2(0, stickPad->getContentSize().height)).y;
        engine::Size size = radar->getContentSize();
        // One margin is taken off here for the gap above the radar; fitScale() takes the second
        // for the gap above the stick.
        float scale = fitScale(size.height, top - kHudMargin - stickTop);
        radar->setScale(scale);
        // The pad is placed by its middle, so its position follows the scaled size to keep the top
        // left corner on the margin. A pad of 340 at scale 0.5 goes to 20 + 85 = 105 from the left
        // and from the top.
        radar->setPosition(kHudMargin + size.width * scale / 2,
                           -kHudMargin - size.height * scale / 2);
    }
}

void BattleScene::initHUD() {
    initLevelBar();
    initRadar();
    _rankNode = RankNode::create();
    if (_rankNode != nullptr) {
        _rankNode->setAnchorPoint(Vec2(1, 1));
        _rankNode->setPosition(-kHudMargin, 0);
        hudAnchor(kTopRight)->addChild(_rankNode);
    }
    // Made in every mode and merely hidden where there is no countdown.
    _timeLabel = engine::Label::createWithTTF(Util::ParseSecToString(_rules.getTimeLimit()),
                                              "fonts/red.ttf", 32);
    if (_timeLabel != nullptr) {
        _timeLabel->setPosition(0, -30);
        _timeLabel->setVisible(_gameMode == MODE_ARENA_TIMED);
        hudAnchor(kTopCentre)->addChild(_timeLabel);
    }
    if (_gameMode == MODE_ARENA_TIMED) {
        _rules.startCountdown(this);
    }
    initBulletList();
}

void BattleScene::initLevelBar() {
    engine::Node* topLeft = hudAnchor(kTopLeft);
    // The rect marks the part of the picture that stretches; the borders around it keep their size
    // when the content size is set.
    engine::Scale9Sprite* levelPad = engine::Scale9Sprite::createWithSpriteFrameName(
        "level_pad.png", engine::Rect(32, 34, 18, 6));
    if (levelPad != nullptr) {
        levelPad->setContentSize(engine::Size(200, 100));
        levelPad->setPosition(480, -70);
        topLeft->addChild(levelPad);
        _levelLabel = engine::Label::createWithTTF("Lv. 1", "fonts/red.ttf", 42);
        if (_levelLabel != nullptr) {
            _levelLabel->setPosition(100, 50);
            levelPad->addChild(_levelLabel);
        }
    }
    engine::Scale9Sprite* expPad = engine::Scale9Sprite::createWithSpriteFrameName(
        "exp_hp_pad.png", engine::Rect(15, 12, 8, 2));
    if (expPad != nullptr) {
        expPad->setContentSize(engine::Size(kExpBarWidth + 20, 30));
        expPad->setPosition(910, -70);
        topLeft->addChild(expPad);
        _expBar = engine::Scale9Sprite::createWithSpriteFrameName("exp_bar.png",
                                                                  engine::Rect(8, 7, 20, 2));
        if (_expBar != nullptr) {
            // Anchored at its left end, so the bar grows to the right as updateHUD() widens it: a
            // share of 0.25 makes it 150 wide.
            _expBar->setAnchorPoint(Vec2(0, 0.5f));
            _expBar->setContentSize(engine::Size(0, kExpBarHeight));
            _expBar->setPosition(10, 15);
            expPad->addChild(_expBar);
        }
    }
}

void BattleScene::initRadar() {
    engine::Sprite* pad = engine::Sprite::createWithSpriteFrameName("ui_radar_pad.png");
    if (pad == nullptr) {
        return;
    }
    pad->setPosition(190, -190);
    hudAnchor(kTopLeft)->addChild(pad);
    Vec2 middle(pad->getContentSize().width / 2, pad->getContentSize().height / 2);
    _radarNode = engine::Node::create();
    _radarNode->setPosition(middle);
    pad->addChild(_radarNode);
    // The markers are made once and stay in this list while updateRadar() takes them off the radar
    // and puts them back, so a refresh creates no sprites. Tanks beyond their number are not
    // drawn.
    for (int i = 0; i < kRadarMarkerCount; ++i) {
        if (engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("ui_radar_em.png")) {
            _radarMarkers.pushBack(marker);
        }
    }
    _radarPlayer = engine::Sprite::createWithSpriteFrameName("ui_radar_player.png");
    if (_radarPlayer != nullptr) {
        _radarPlayer->setPosition(middle);
        // Hung on the pad and not on _radarNode, whose children are all removed at every radar
        // refresh.
        pad->addChild(_radarPlayer);
    }
}

void BattleScene::initBulletList() {
    UserData* data = UserData::getInstance();
    _bulletList = BulletListNode::create(
        [data](EBulletType type) { return data->getBulletCount(type); },
        [this](engine::Ref* sender) { onBulletButtonClickCallback(sender); });
    _bulletList->setPosition(0, 110);
    hudAnchor(kBottomCentre)->addChild(_bulletList);
}

void BattleScene::showCountdown(int seconds) {
    if (_timeLabel != nullptr) {
        _timeLabel->setString(Util::ParseSecToString(seconds));
    }
}

void BattleScene::update(float dt) {
    if (!_rules.isRunning()) {
        // Taps gathered while the battle is not running are dropped, so none is fired late.
        _tapsOnFire = 0;
        return;
    }
    Vec2 direction;
    bool fire = false;
    // Read before the tick: a fall in it stops the fire the frame still sends, which then finds
    // no tank and does nothing.
    if (!_controls->takeFrame(dt, direction, fire)) {
        // The controls gave no frame: the world stands still, the observer hears nothing, and
        // waiting taps are discarded.
        _tapsOnFire = 0;
        return;
    }
    // Told before any command is given, so the frame's entry follows the taps recorded since the
    // last frame and precedes whatever this frame brings about, such as further events.
    if (_observer != nullptr) {
        _observer->frame(dt, direction, fire);
    }
    takeTapsOnFire();
    // A zero direction is sent as a stop, so the tank gets one of the two commands in every frame.
    _battleLayer->doCommand(direction != Vec2() ? CMD_MOVE : CMD_STOP, direction, dt);
    _battleLayer->tick(dt);
    if (fire) {
        _battleLayer->doCommand(CMD_FIRE, Vec2(), kFireStep);
    }
    updateHUD(dt);
    updateTip(dt);
}

// A tap on fire shoots in the next frame's update, where a replay gives it back: a bullet made
// there first moves in the frame after, so one made at once, between frames, flew a frame ahead
// of its replay.
void BattleScene::commandFire() {
    record(EReplayEvent::FIRE);
    // A count and not a flag, so two taps between frames ask for two shots.
    ++_tapsOnFire;
}

// Unlike a tap on fire, a dash is carried out at once, between frames.
void BattleScene::commandDash() {
    record(EReplayEvent::DASH);
    _battleLayer->doCommand(CMD_DASH, Vec2(), kFireStep);
}

void BattleScene::takeTapsOnFire() {
    // Copied and cleared before shooting, so a tap arriving meanwhile would wait for the next
    // frame.
    const int taps = _tapsOnFire;
    _tapsOnFire = 0;
    for (int i = 0; i < taps; ++i) {
        _battleLayer->doCommand(CMD_FIRE, Vec2(), kFireStep);
    }
}

void BattleScene::record(EReplayEvent event, uint8_t argument) {
    if (_observer != nullptr) {
        _observer->event(event, argument);
    }
}

// The rules take their time only from here. The value comes from the controls, so a replay can
// return recorded times, and the observer gets exactly the number the rules use.
int64_t BattleScene::readBattleClock() {
    const int64_t now = _controls->readClock();
    if (_observer != nullptr) {
        _observer->clockReading(now);
    }
    return now;
}

// Reached from battleClosed() and again from the destructor. The pointer is cleared before end()
// is called, so the observer hears the end once and nothing after it. The world must still exist
// here.
void BattleScene::endRecording() {
    if (_observer != nullptr) {
        BattleObserver* observer = _observer;
        _observer = nullptr;
        observer->end(*_battleLayer);
    }
}

void BattleScene::onButtonClickCallback(engine::Ref* sender) {
    if (isWatchedOnly()) {
        return;
    }
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case kFireTag:
            commandFire();
            break;
        case kDashTag:
            commandDash();
            SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
            break;
        default:
            break;
    }
}

void BattleScene::updateHUD(float dt) {
    if (Tank* tank = _battleLayer->getPlayerTank()) {
        if (_radarPlayer != nullptr) {
            _radarPlayer->setRotation(tank->getRotation());
        }
        // Kept when the tank is gone, so the radar stays centred on the place where the player
        // fell.
        _radarPoint = tank->getPosition();
        if (auto* ring =
                static_cast<engine::ProgressTimer*>(_dashButton->getChildByTag(kDashRingTag))) {
            ring->setPercentage(tank->getDashCDTimePercentage());
        }
        if (_levelLabel != nullptr) {
            _levelLabel->setString("Lv. " + std::to_string(tank->getObjLevel()));
        }
        if (_expBar != nullptr) {
            _expBar->setContentSize(
                engine::Size(kExpBarWidth * tank->getExpScale(), kExpBarHeight));
        }
    }
    updateRadar(dt);
}

void BattleScene::updateRadar(float dt) {
    _radarTimer += dt;
    if (_radarTimer < kRadarRefresh || _radarNode == nullptr) {
        return;
    }
    // Set to zero instead of reduced by the interval, so a long frame leads to one refresh and not
    // to several in a row.
    _radarTimer = 0;
    _radarNode->removeAllChildren();
    Tank* player = _battleLayer->getPlayerTank();
    size_t shown = 0;
    for (Tank* tank : _battleLayer->getTanks()) {
        if (tank == player || shown >= _radarMarkers.size()) {
            continue;
        }
        Vec2 offset = tank->getPosition() - _radarPoint;
        float distanceSquared = offset.lengthSquared();
        // Squares are compared to spare the root. At 1920 away a marker sits 153.6 from the
        // centre; at 3840 the ratio is a quarter, giving 3840 * 0.08 / 4 = 76.8.
        const float rangeSquared = kRadarRange * kRadarRange;
        // Beyond the range the squared ratio pulls a marker in: the farther, the nearer the
        // centre, as the radar has always drawn it.
        Vec2 at = distanceSquared <= rangeSquared
                      ? offset * kRadarScale
                      : offset * kRadarScale * (rangeSquared / distanceSquared);
        engine::Sprite* marker = _radarMarkers.at(shown++);
        marker->setPosition(at);
        _radarNode->addChild(marker);
    }
}

void BattleScene::updateTip(float dt) {
    _tipTimer -= dt;
    if (_tipTimer > 0) {
        return;
    }
    // With nothing queued the timer rests at zero, so the next tip shows in the first frame after
    // it arrives instead of waiting out a second.
    _tipTimer = 0;
    if (_killTipQueue.empty() || _killTipBar == nullptr) {
        return;
    }
    _tipTimer = kTipSeconds;
    _killTipBar->showInfo(_killTipQueue.front());
    _killTipQueue.pop_front();
    _killTip.show(_killTipBar, kTipShown);
}

void BattleScene::addKillTip(const KillTipInfo& info) {
    // Works on a copy, because the first tip's combo is set to 0 while the caller's info stays
    // untouched.
    KillTipInfo queued = info;
    if (_firstKill) {
        queued.combo = 0;
        _firstKill = false;
    }
    _killTipQueue.push_back(queued);
}

void BattleScene::updateRankUI() {
    if (_rankNode != nullptr) {
        // May run before init() has made the world; uid 0 then stands for no player.
        User* player = _battleLayer != nullptr ? _battleLayer->getPlayer() : nullptr;
        _rankNode->updateUI(player != nullptr ? player->getUID() : 0);
    }
}

void BattleScene::onBulletButtonClickCallback(engine::Ref* sender) {
    if (!isWatchedOnly()) {
        selectBulletType(static_cast<engine::Node*>(sender)->getTag());
    }
}

// Returns true only when the type really changes. It refuses without a player, for the type
// already chosen, and for a special type with no bullets left; type 0 is never checked for stock.
bool BattleScene::selectBulletType(int type) {
    User* player = _battleLayer->getPlayer();
    if (player == nullptr || type == _curBulletType ||
        (type > 0 && player->getBulletCount(static_cast<EBulletType>(type)) < 1)) {
        return false;
    }
    // Set before the list is refreshed, which highlights whatever _curBulletType says. The event
    // is recorded only past the checks above, so refused choices leave no trace.
    _curBulletType = static_cast<EBulletType>(type);
    record(EReplayEvent::SELECT_BULLET, static_cast<uint8_t>(type));
    updateBulletListInfo(-1, false);
    player->setCurBulletType(_curBulletType);
    return true;
}

void BattleScene::cycleBulletType(int step) {
    // Tries each of the other types once, in the direction of `step`, passing over those
    // selectBulletType() refuses. When none is accepted the current type stays.
    for (int tried = 1; tried < kBulletTypeCount; ++tried) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again. With four types, going back from 0 gives -1, then 3.
        int type = ((_curBulletType + step * tried) % kBulletTypeCount + kBulletTypeCount) %
                   kBulletTypeCount;
        if (selectBulletType(type)) {
            return;
        }
    }
}

void BattleScene::onPlayerAction(EPlayerAction action, bool started) {
    // Acts on the press alone; the release of the key is ignored.
    if (!started || !_rules.isRunning() || isWatchedOnly()) {
        return;
    }
    switch (action) {
        case EPlayerAction::DASH:
            commandDash();
            break;
        case EPlayerAction::AMMO_ORDINARY:
        case EPlayerAction::AMMO_BOOM:
        case EPlayerAction::AMMO_DOUBLE:
        case EPlayerAction::AMMO_LASER:
            // Relies on the ammunition actions standing in the same order as the bullet types,
            // with AMMO_ORDINARY giving 0.
            selectBulletType(static_cast<int>(action) -
                             static_cast<int>(EPlayerAction::AMMO_ORDINARY));
            break;
        case EPlayerAction::AMMO_NEXT:
            cycleBulletType(1);
            break;
        case EPlayerAction::AMMO_PREVIOUS:
            cycleBulletType(-1);
            break;
        default:
            break;
    }
}

// A type of 1 or more refreshes that one entry; anything lower refreshes the selection and every
// entry.
void BattleScene::updateBulletListInfo(int type, bool flash) {
    User* player = _battleLayer != nullptr ? _battleLayer->getPlayer() : nullptr;
    if (type >= 1) {
        auto kind = static_cast<EBulletType>(type);
        int owned = player != nullptr ? player->getOwnerBulletCount(kind) : 0;
        int picked = player != nullptr ? player->getTempBulletCount(kind) : 0;
        if (owned + picked > 0) {
            _bulletList->showCounts(type, owned, picked, flash);
            return;
        }
        // The last bullet of this type is gone, so the choice falls back to ordinary bullets. The
        // nested call goes no deeper, as -1 takes the path below.
        setCurBulletType(BULLET_ORDINARY);
        updateBulletListInfo(-1, false);
        return;
    }
    if (player == nullptr) {
        return;
    }
    _bulletList->select(_curBulletType);
    for (int i = 0; i < kBulletTypeCount; ++i) {
        auto kind = static_cast<EBulletType>(i);
        _bulletList->showCounts(i, player->getOwnerBulletCount(kind),
                                player->getTempBulletCount(kind), false);
    }
}

void BattleScene::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key != engine::KeyCode::BACK || isWatchedOnly()) {
        return;
    }
    // An open dialog handles the key itself and the scene merely forgets it; only with no dialog
    // open does the key lead to the question about leaving.
    if (_popLayer != nullptr) {
        if (auto* layer = dynamic_cast<BaseLayer*>(_popLayer)) {
            layer->doBackHander();
        }
        _popLayer = nullptr;
        _dialogType = POP_NONE;
        return;
    }
    // The result is on its way: nothing opens over it.
    if (_dialogType == POP_GAME_OVER) {
        return;
    }
    openPopLayer(PopBackHomeLayer::create(this), POP_BACK_HOME);
}

void BattleScene::openPopLayer(engine::Node* layer, EPopDialogType type) {
    _dialogType = type;
    _popLayer = layer;
    if (layer != nullptr) {
        addChild(layer, kDialogZOrder);
    }
}

// Leaves _dialogType alone: each caller sets the state that follows.
void BattleScene::closePopLayer() {
    if (_popLayer != nullptr) {
        _popLayer->removeFromParentAndCleanup(true);
        _popLayer = nullptr;
    }
}

// For a dialog that takes itself off the scene: without this, _popLayer would go on pointing at a
// removed layer.
void BattleScene::resetPopDialogStatus() {
    _popLayer = nullptr;
    _dialogType = POP_NONE;
}

// The rules answer through offerRevive() while countdown seconds remain, otherwise through
// presentResult(). Once the result is booked, further calls do nothing.
void BattleScene::onGameOver() {
    _rules.gameOver();
}

void BattleScene::offerRevive() {
    // Fire held when the tank fell must not carry on after a revive, should the release never
    // reach the button under the dialog. The battle itself keeps running behind the dialog, its
    // countdown included.
    _fireHeld = false;
    closePopLayer();
    openPopLayer(PopReliveLayer::create(this), POP_RELIVE);
}

void BattleScene::presentResult() {
    _fireHeld = false;
    // Time can run out while the revive dialog is open; the result then takes its place.
    closePopLayer();
    // Set before the result layer exists, so the back key opens nothing during the delay.
    _dialogType = POP_GAME_OVER;
    NativeUtils::getInstance()->HideNativeAd();
    // A timer of its own, because battleClosed() may stop the frame updates before the delay is
    // over.
    scheduleOnce([this](float) { showResult(); }, kResultDelay, kResultKey);
}

void BattleScene::showResult() {
    openPopLayer(ResultLayer::create(this), POP_GAME_OVER);
}

// Records the choice and then revives; calling onGameRelive() directly brings the player back
// without an event.
void BattleScene::reviveChosen() {
    if (_rules.isRunning()) {
        record(EReplayEvent::REVIVE);
    }
    onGameRelive();
}

void BattleScene::onGameRelive() {
    // A dialog answered after the battle has closed changes nothing.
    if (!_rules.isRunning()) {
        return;
    }
    closePopLayer();
    _dialogType = POP_NONE;
    _rules.revive();
}

void BattleScene::onSceneClose(bool gameOver) {
    _rules.close(gameOver);
}

// The rules call this once, after the status is closed and, if the battle was played out, after
// the result is booked, so the observer's end() sees the final world.
void BattleScene::battleClosed(bool left) {
    unscheduleUpdate();
    if (left) {
        // Has to precede endRecording(), which lets go of the observer.
        record(EReplayEvent::LEAVE);
    }
    endRecording();
    _controls->battleClosed();
}
