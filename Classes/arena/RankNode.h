#pragma once

#include <vector>

#include "engine/scene/Node.h"

// The arena's live top ten: name and kills/deaths of each participant in ranking order, the
// player's row highlighted.
class RankNode : public engine::Node {
public:
    // Child tags inside each row.
    static constexpr int kNameTag = 1;
    static constexpr int kScoreTag = 2;
    static constexpr int kHighlightTag = 3;
    static constexpr int kRowCount = 10;

    static RankNode* create();
    bool init() override;

    // Refreshes every row from the participant registry's ranking order.
    void updateUI(unsigned playerUID);

    // Row 0 is the leader.
    const std::vector<engine::Node*>& getRows() const { return _rows; }

private:
    RankNode() = default;

    std::vector<engine::Node*> _rows;
};
