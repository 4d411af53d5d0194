/*
 * Shows a name above a nine-patch life bar whose fill is resized as life changes. init builds the
 * label, the pad and the fill inside the pad, then setMaxLife and setLife size the fill.
 * initLevelMode later swaps the bar for a marker or hides the whole node.
 */
#include "utils/InfoBarNode.h"

#include <algorithm>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"

using namespace engine;

namespace {
constexpr float kFillWidth = 100.0f;
constexpr float kFillHeight = 16.0f;
}  // namespace

InfoBarNode* InfoBarNode::create(const std::string& name, int maxLife) {
    auto* bar = new InfoBarNode();
    return autoreleased(bar, bar->init(name, maxLife));
}

bool InfoBarNode::init(const std::string& name, int maxLife) {
    if (!Node::init()) {
        return false;
    }
    _name = name;
    _maxLife = _life = maxLife;

    _nameLabel = Label::createWithSystemFont(name, 42);
    _barPad = Scale9Sprite::createWithSpriteFrameName("exp_hp_pad.png", Rect(15, 12, 8, 2));
    _barFill = Scale9Sprite::createWithSpriteFrameName("hp_bar.png", Rect(8, 7, 20, 2));
    if (_nameLabel == nullptr || _barPad == nullptr || _barFill == nullptr) {
        return false;
    }
    _nameLabel->setPosition(0, 100);
    _nameLabel->setColor(Color3B::red());
    _nameLabel->enableShadow(Color4B(255, 255, 255, 255), Vec2(2, -2));
    addChild(_nameLabel);

    _barPad->setContentSize(Size(108, 22));
    _barPad->setPosition(0, 60);
    addChild(_barPad);

    // Centred in the 108 x 22 pad: 4 + 100 + 4 across and 3 + 16 + 3 up. The anchor at the lower
    // left makes the fill shrink from its right end.
    _barFill->setContentSize(Size(kFillWidth, kFillHeight));
    _barFill->setAnchorPoint(Vec2(0, 0));
    _barFill->setPosition(4, 3);
    _barPad->addChild(_barFill);

    // Has to follow the creation of the fill, which setLife resizes.
    setMaxLife(maxLife);
    return true;
}

void InfoBarNode::setMaxLife(int maxLife) {
    _maxLife = _life = maxLife;
    setLife(maxLife);
}

// Only the drawn share is clamped; getLife returns the value as given, even below zero. Life 30 of
// 120 is a share of 0.25, a fill 25 wide.
void InfoBarNode::setLife(int life) {
    _life = life;
    // A tank hit below zero, or a bar without a maximum, shows an empty bar rather than one
    // of negative or endless width.
    double share = _maxLife > 0 ? static_cast<double>(life) / _maxLife : 0.0;
    share = std::clamp(share, 0.0, 1.0);
    _barFill->setContentSize(Size(static_cast<float>(share * kFillWidth), kFillHeight));
}

void InfoBarNode::setCampColor(const Color3B& color) {
    _barFill->setColor(color);
    _nameLabel->setColor(color);
}

void InfoBarNode::setName(const std::string& name) {
    _name = name;
    _nameLabel->setString(name);
}

void InfoBarNode::initLevelMode(bool isPlayer) {
    if (!isPlayer) {
        setVisible(false);
        return;
    }
    // Hiding the pad hides the fill too, as its child, while the name stays visible. The marker
    // takes the pad's place, and without its picture the name stands alone.
    _barPad->setVisible(false);
    if (Sprite* marker = Sprite::createWithSpriteFrameName("own_tank_tip.png")) {
        marker->setRotation(180);
        marker->setPosition(_barPad->getPosition());
        addChild(marker);
    }
}
