/*
 * Builds a hidden banner once and refills it for each kill. init places the title in the middle
 * and a name on either side, and works out the room left for a name. showInfo picks the title,
 * sets the texts and has fitName scale each name into that room.
 */
#include "utils/KillTipBarNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"

using namespace engine;

// Outside the unnamed namespace because the header declares it extern for other users.
const char* const killTipStrs[9] = {
    "First Blood", "Destroyed",  "Double kill", "Triple kill", "Quadra kill",
    "Penta kill",  "Dominating", "God like",    "Legendary",
};

namespace {

constexpr float kPadWidth = 800.0f;
// The names keep this far from the pad's ends, inside its rim.
constexpr float kNameMargin = 24.0f;

// The anchor decides which way a name grows: the killer's is held at its right end, the victim's
// at its left, so both grow away from the title.
Label* nameLabel(const Vec2& anchor, float x) {
    Label* label = Label::createWithSystemFont("", 42);
    if (label != nullptr) {
        label->setColor(Color3B(230, 230, 230));
        label->setAnchorPoint(anchor);
        label->setPosition(x, 0);
    }
    return label;
}

}  // namespace

KillTipBarNode* KillTipBarNode::create() {
    auto* banner = new KillTipBarNode();
    return autoreleased(banner, banner->init());
}

bool KillTipBarNode::init() {
    if (!Node::init()) {
        return false;
    }
    setVisible(false);
    Scale9Sprite* pad = Scale9Sprite::create("res/ui_kill_pad.9.png", Rect(27, 27, 2, 2));
    _titleLabel = Label::createWithTTF("First Blood!!!", "fonts/red.ttf", 47);
    if (pad == nullptr || _titleLabel == nullptr) {
        return false;
    }
    pad->setContentSize(Size(kPadWidth, 100));
    addChild(pad);
    addChild(_titleLabel);

    // The names are placed once, either side of the opening title.
    const float offset = _titleLabel->getContentSize().width * 0.5f + 30.0f;
    // If the title were 300 wide, offset would be 180 and the room 400 - 24 - 180 = 196. Later
    // titles do not change it.
    _nameRoom = kPadWidth * 0.5f - kNameMargin - offset;
    _killerLabel = nameLabel(Vec2(1.0f, 0.5f), -offset);
    _victimLabel = nameLabel(Vec2(0.0f, 0.5f), offset);
    if (_killerLabel == nullptr || _victimLabel == nullptr) {
        return false;
    }
    addChild(_killerLabel);
    addChild(_victimLabel);
    return true;
}

void KillTipBarNode::showInfo(const KillTipInfo& info) {
    setVisible(true);
    const int last = static_cast<int>(std::size(killTipStrs)) - 1;
    // A streak of 12 uses entry 8, "Legendary"; a negative one uses entry 0.
    const int kind = std::clamp(info.combo, 0, last);
    _titleLabel->setString(fmt::format("{}!!!", killTipStrs[kind]));
    _killerLabel->setString(info.killerName);
    _victimLabel->setString(info.victimName);
    // Fitting comes after the new text is set, since it measures the label.
    fitName(_killerLabel);
    fitName(_victimLabel);
}

void KillTipBarNode::fitName(Label* label) const {
    // A long name is drawn smaller rather than past the pad's end.
    const float width = label->getContentSize().width;
    // The content size leaves out the scale, so an earlier shrink does not distort the measure. In
    // a room of 196, a name 392 wide is drawn at 0.5, and a short one returns to 1.
    label->setScale(width > _nameRoom ? _nameRoom / width : 1.0f);
}
