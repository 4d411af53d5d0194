#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/BaseScene.h"
#include "app/BulletType.h"
#include "app/KeyBindings.h"
#include "arena/BattleRules.h"
#include "arena/BattleRulesHost.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/PlayerBattleControls.h"
#include "arena/ReplayEvent.h"
#include "engine/base/Vector.h"
#include "menus/BattleDialogHost.h"
#include "utils/ReusedTip.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Ref;
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine
class BattleObserver;
class BattleSceneWatcher;
class BulletListNode;
class Joystick;
class VisibleAreaAnchor;
class KillTipBarNode;
class RankNode;
class ResultLayer;
struct ResultData;

// The one dialog a battle scene has open.
enum EPopDialogType {
    POP_NONE = 0,
    POP_PAUSE = 1,
    POP_BACK_HOME = 2,
    POP_RELIVE = 3,
    POP_GAME_OVER = 4,  // final: the battle has ended and its result follows
};

// The scene of an arena battle: the world layer and the HUD over it. Each frame it turns the
// joystick and the fire button into commands, ticks the world, refreshes the HUD and shows
// queued kill announcements one a second. Its rules run the timed arena's countdown and decide
// on revives and the end; the scene shows them with the leave, revive and result dialogs. The
// level scene derives from it.
class BattleScene : public BaseScene,
                    public BattleSceneDelegate,
                    public BattleDialogHost,
                    private BattleRulesHost {
public:
    // HUD button tags.
    static constexpr int kFireTag = 100;
    static constexpr int kDashTag = 101;
    // The dash button's cool-down ring is its child under this tag.
    static constexpr int kDashRingTag = 101;
    static constexpr int kDialogZOrder = 100;
    static constexpr int kRadarMarkerCount = 10;

    static BattleScene* create(EGameMode mode);
    // Who sees each battle scene start from now on (null: nobody), and may play it from a record
    // or take it down; the one before is returned.
    static BattleSceneWatcher* setWatcher(BattleSceneWatcher* watcher);
    ~BattleScene() override;
    bool init() override;
    void update(float dt) override;

    // Replaced by the level scene.
    void updateRankUI() override;
    virtual BattleLayer* createBattleLayer();
    virtual void initHUD();
    virtual void updateHUD(float dt);
    // A stage's result panel, built into the result layer; the arena's board is the layer's
    // own, so only the level scene builds one.
    virtual void buildStageResult(ResultLayer* /*layer*/, const ResultData& /*result*/,
                                  bool /*withNativeAd*/) {}

    EGameMode getGameMode() const override { return _gameMode; }
    int getSceneStatus() const override { return _rules.getStatus(); }
    BattleLayer* getBattleLayer() const override { return _battleLayer; }
    engine::Vec2 getRaderPoint() const override { return _radarPoint; }
    int getCountdownSec() const override { return _rules.getCountdownSec(); }
    void onGameOver() override;
    // Queues an announcement; the battle's first kill is always announced as such.
    void addKillTip(const KillTipInfo& info) override;
    void updateBulletListInfo(int type, bool flash) override;

    EBulletType getCurBulletType() const { return _curBulletType; }
    void setCurBulletType(EBulletType type) { _curBulletType = type; }
    void onBulletButtonClickCallback(engine::Ref* sender);
    // The kind the player fires from now on, when the player has any of it (the ordinary
    // bullet always); whether the choice changed.
    bool selectBulletType(int type);
    // The next (1) or previous (-1) kind the player has, round the list.
    void cycleBulletType(int step);
    // The keyboard's and controllers' dash and ammunition choice; held keys are polled.
    void onPlayerAction(EPlayerAction action, bool started);
    void onButtonClickCallback(engine::Ref* sender);

    // The player's own commands besides the stick and the held fire: a tap on fire, a dash.
    void commandFire();
    void commandDash();
    void reviveChosen() override;
    void onGameRelive() override;
    void onSceneClose(bool gameOver) override;
    void resetPopDialogStatus() override;
    void setCurPopDialogType(EPopDialogType type) { _dialogType = type; }
    EPopDialogType getCurPopDialogType() const { return _dialogType; }
    engine::Node* getPopLayer() const { return _popLayer; }

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Where the battle's commands come from: the player's own controls, or what plays a record.
    BattleControls* getControls() const { return _controls; }

    Joystick* getJoystick() const { return _joystick; }
    engine::ui::Button* getFireButton() const { return _fireButton; }
    engine::ui::Button* getDashButton() const { return _dashButton; }
    BulletListNode* getBulletList() const { return _bulletList; }
    engine::Node* getRadarNode() const { return _radarNode; }
    engine::Sprite* getRadarPlayer() const { return _radarPlayer; }
    RankNode* getRankNode() const { return _rankNode; }
    engine::Label* getTimeLabel() const { return _timeLabel; }
    engine::Label* getLevelLabel() const { return _levelLabel; }
    engine::Scale9Sprite* getExpBar() const { return _expBar; }
    KillTipBarNode* getKillTipBar() const { return _killTipBar; }
    bool isFireHeld() const { return _fireHeld; }
    size_t getQueuedKillTips() const { return _killTipQueue.size(); }

protected:
    explicit BattleScene(EGameMode mode);

    // The node at that share of the visible area (see VisibleAreaAnchor) that HUD pieces hang
    // from, made on first use; it follows the window when it changes shape.
    VisibleAreaAnchor* hudAnchor(const engine::Vec2& share);
    // The layer a dialog or the result is shown on; closing removes it.
    void openPopLayer(engine::Node* layer, EPopDialogType type);
    void closePopLayer();

    engine::Vec2 _radarPoint;
    EGameMode _gameMode;
    BattleRules _rules;
    // Taps on fire since the last frame, for its update.
    int _tapsOnFire = 0;
    BattleLayer* _battleLayer = nullptr;
    engine::Node* _popLayer = nullptr;
    EPopDialogType _dialogType = POP_NONE;
    engine::ui::Button* _dashButton = nullptr;
    bool _fireHeld = false;

private:
    void initControls();
    // On wide windows the visible area is short: the panels at the top shrink until they
    // clear the controls at the bottom.
    void fitHudToHeight();
    void addFireButton();
    void addDashButton();
    void initLevelBar();
    void initRadar();
    void initBulletList();
    void updateRadar(float dt);
    void updateTip(float dt);
    void showResult();
    // The clock of the controls, the wall clock's readings as the recorded battle had them when
    // this one replays it.
    int64_t readBattleClock() override;
    // Someone watching a replay only watches: no touch, key or dialog of theirs reaches it.
    bool isWatchedOnly() const { return !_controls->takesInput(); }
    void showCountdown(int seconds) override;
    void offerRevive() override;
    void presentResult() override;
    void battleClosed(bool left) override;
    // The taps on fire since the last frame, sent to the player's tank.
    void takeTapsOnFire();
    void record(EReplayEvent event, uint8_t argument = 0);
    void endRecording();

    std::deque<KillTipInfo> _killTipQueue;
    float _tipTimer = 0.0f;
    Joystick* _joystick = nullptr;
    engine::ui::Button* _fireButton = nullptr;
    engine::Node* _radarNode = nullptr;
    engine::Sprite* _radarPlayer = nullptr;
    float _radarTimer = 0.1f;
    engine::Vector<engine::Sprite*> _radarMarkers;
    RankNode* _rankNode = nullptr;
    engine::Label* _timeLabel = nullptr;
    bool _firstKill = true;
    KillTipBarNode* _killTipBar = nullptr;
    ReusedTip _killTip;
    engine::Scale9Sprite* _expBar = nullptr;
    engine::Label* _levelLabel = nullptr;
    BulletListNode* _bulletList = nullptr;
    EBulletType _curBulletType = BULLET_ORDINARY;
    std::vector<VisibleAreaAnchor*> _hudAnchors;
    PlayerBattleControls _playerControls{*this};
    BattleControls* _controls = &_playerControls;
    // Who takes this battle down, or null.
    BattleObserver* _observer = nullptr;
};
