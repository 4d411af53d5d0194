#pragma once

#include "app/KillTipInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// Banner titles by kill streak; index 0 is the battle's first kill, and longer streaks than
// the last entry use the last.
extern const char* const killTipStrs[9];

// The banner that announces a kill: who destroyed whom, under a title for the streak, each
// name fitted inside the pad. The battle scene decides when it shows and hides.
class KillTipBarNode : public engine::Node {
public:
    static KillTipBarNode* create();
    bool init() override;

    // Shows the banner with the info's names and the title of its streak.
    void showInfo(const KillTipInfo& info);

    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Label* getKillerLabel() const { return _killerLabel; }
    engine::Label* getVictimLabel() const { return _victimLabel; }

private:
    KillTipBarNode() = default;
    void fitName(engine::Label* label) const;

    engine::Label* _titleLabel = nullptr;
    engine::Label* _killerLabel = nullptr;
    engine::Label* _victimLabel = nullptr;
    // How wide a name may be between the title and the pad's end.
    float _nameRoom = 0.0f;
};
