#pragma once

#include <functional>

#include "data/ResultData.h"

namespace engine {
class Label;
class Node;
class Ref;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The result of a stage: whether it was cleared (title and stamp), the four ratings and the
// total of an enemy stage or the coins of an award stage, the medal won, and the buttons home,
// replay and, after a win, on to the next stage.
class LevelResultPanel {
public:
    // Button tags, as the result layer tells them apart.
    enum ButtonTag { TAG_REPLAY = 1, TAG_HOME = 2, TAG_NEXT = 3 };

    // What the panel is shown over and reports to.
    struct Host {
        engine::Node* content;  // the panel and the buttons go in here, in screen coordinates
        engine::Node* shaken;   // shakes once when the stamp lands
        std::function<void(engine::Ref*)> onButton;
    };

    // Builds the panel from `result` for `stage`; with a native ad beside it the panel moves
    // to the right. The pieces it made, for those who look at them.
    static LevelResultPanel build(const Host& host, const ResultData& result, int stage,
                                  bool withNativeAd);

    engine::Scale9Sprite* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* stamp = nullptr;
    engine::Sprite* medal = nullptr;
};
