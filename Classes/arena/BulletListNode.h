#pragma once

#include <functional>

#include "app/BulletType.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Ref;
namespace ui {
class Button;
}
}  // namespace engine

// The HUD's four ammunition buttons, one per kind, tagged with the kind. Each shows its
// owned count below and its picked-up count above; the chosen kind looks pressed. The
// ordinary bullet is unlimited and shows that instead of counts.
class BulletListNode : public engine::Node {
public:
    using ClickCallback = std::function<void(engine::Ref* sender)>;

    // `owned` gives each kind's count to start with.
    static BulletListNode* create(const std::function<int(EBulletType)>& owned,
                                  ClickCallback onClick);

    engine::ui::Button* getButton(int type) const;
    // The counts of one kind; a flash makes the picked-up count pulse, as when a crate of it
    // is collected.
    void showCounts(int type, int owned, int picked, bool flash);
    // Every button takes touches except the chosen kind's, which looks chosen.
    void select(EBulletType chosen);

private:
    // Only the overload with its arguments makes one.
    using engine::Node::init;

    BulletListNode() = default;
    bool init(const std::function<int(EBulletType)>& owned, ClickCallback onClick);
    engine::ui::Button* addButton(int type, int owned);
    engine::Label* countLabel(int type, const char* name) const;

    ClickCallback _onClick;
};
