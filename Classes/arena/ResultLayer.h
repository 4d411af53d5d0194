#pragma once

#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "data/ResultData.h"

namespace engine {
class Node;
class Ref;
struct Vec2;
namespace ui {
class Button;
}
}  // namespace engine
class BattleScene;

// The end of a battle: the record of the battle just played, the rate offer when it is due,
// the host's ads, and the ways on: share, home, or play again. The battle is added to the
// lifetime totals when the player leaves this screen, once.
class ResultLayer : public BaseLayer {
public:
    enum ButtonTag { TAG_SHARE = 0, TAG_REPLAY = 1, TAG_BACK = 2, TAG_PLAY = 3 };
    // What the back key leaves in the click tag.
    static constexpr int kBackKeyClickTag = 10086;
    static constexpr int kRateDialogZOrder = 10;

    static ResultLayer* create(BattleScene* scene);
    virtual bool init(BattleScene* scene);
    void doBackHander() override;

    void onButtonClickCallback(engine::Ref* sender);
    // Home, or the stage selection after a stage.
    void doBackHome();

    engine::Node* getContentNode() const { return _contentNode; }
    // The score board, or the smaller pad beside a native ad.
    engine::Node* getBoard() const { return _board; }
    engine::ui::Button* getButton(int tag) const;

private:
    // Only the overload with its arguments makes one.
    using BaseLayer::init;

    ResultLayer() = default;
    void initBattleResultUI(bool withNativeAd);
    void initLevelResultUI(bool withNativeAd);
    // The stage after this one when it is unlocked, else the stage selection.
    void playNextStage();
    // Each the board's width.
    float addPadBesideAd(bool unlimited, const std::string& time);
    float addScoreBoard(bool unlimited, const std::string& time);
    // A node at that share of the visible area in the content, which follows the window.
    engine::Node* addAnchored(const engine::Vec2& share);
    void requestAds(bool withNativeAd, bool rateOffered);
    void replay();

    BattleScene* _battleScene = nullptr;
    engine::Node* _contentNode = nullptr;
    engine::Node* _board = nullptr;
    std::vector<engine::ui::Button*> _buttons;
    ResultData _result;
};
