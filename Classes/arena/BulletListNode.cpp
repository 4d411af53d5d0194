/*
 * Builds a row of ammunition buttons and later finds them and their count labels again by tag and
 * name, keeping no pointers of its own. A button's tag is its bullet type, which ties together the
 * lookup, the choice shown and the sender that the click callback receives. Creation fills in the
 * starting counts and selects the ordinary bullet; after that, showCounts and select only change
 * what is displayed.
 */
#include "arena/BulletListNode.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/ui/Button.h"

using engine::Vec2;

namespace {

// Child names shared by addButton, which sets them, and countLabel, which searches by them.
constexpr const char* kOwnedName = "lbNum";
constexpr const char* kPickedName = "lbTempNum";
constexpr float kButtonSize = 150.0f;
constexpr float kButtonSpacing = 200.0f;
const engine::Rect kPadInsets(16, 16, 4, 4);
const engine::Color3B kPickedColor(255, 165, 0);
// Indexed by bullet type, so the order must follow the values of EBulletType.
const char* const kIcons[kBulletTypeCount] = {"b_ordinarily.png", "b_boom.png", "b_double.png",
                                              "b_laser.png"};

std::string countText(int count) {
    return "x " + std::to_string(count);
}

engine::Label* addCount(engine::Node* button, const char* name, int count, const Vec2& anchor,
                        const Vec2& at) {
    engine::Label* label = engine::Label::createWithBMFont("fonts/tank.fnt", countText(count));
    if (label != nullptr) {
        label->setName(name);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        button->addChild(label);
    }
    return label;
}

}  // namespace

BulletListNode* BulletListNode::create(const std::function<int(EBulletType)>& owned,
                                       ClickCallback onClick) {
    auto* list = new BulletListNode();
    return engine::autoreleased(list, list->init(owned, std::move(onClick)));
}

bool BulletListNode::init(const std::function<int(EBulletType)>& owned, ClickCallback onClick) {
    if (!Node::init()) {
        return false;
    }
    _onClick = std::move(onClick);
    // The buttons must exist before select runs, since it finds them by tag.
    for (int type = 0; type < kBulletTypeCount; ++type) {
        addButton(type, owned(static_cast<EBulletType>(type)));
    }
    select(BULLET_ORDINARY);
    return true;
}

engine::ui::Button* BulletListNode::addButton(int type, int owned) {
    auto* button =
        engine::ui::Button::create("ui_pad_white.9.png", "ui_pad_color.9.png", "ui_pad_color.9.png",
                                   engine::ui::TextureResType::PLIST);
    if (button == nullptr) {
        return nullptr;
    }
    button->setScale9Enabled(true);
    button->setCapInsets(kPadInsets);
    button->setContentSize(engine::Size(kButtonSize, kButtonSize));
    button->setTag(type);
    // Centres the four buttons on the node's origin: types 0 to 3 land at x = -300, -100, 100 and
    // 300.
    button->setPosition(-1.5f * kButtonSpacing + kButtonSpacing * type, 0);
    // The callback is looked up in the list at each click, so it must not be empty: calling an
    // empty std::function throws.
    button->addClickEventListener([this](engine::Ref* sender) { _onClick(sender); });
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIcons[type])) {
        icon->setPosition(kButtonSize / 2, kButtonSize / 2);
        button->addChild(icon);
    }
    // Anchored at their right edge, 8 short of the button's 150 width, so longer counts grow
    // leftwards and stay inside the corner.
    engine::Label* ownedLabel = addCount(button, kOwnedName, owned, Vec2(1, 0), Vec2(142, 6));
    engine::Label* pickedLabel = addCount(button, kPickedName, 0, Vec2(1, 1), Vec2(142, 144));
    if (pickedLabel != nullptr) {
        pickedLabel->setColor(kPickedColor);
    }
    // The labels are hidden rather than left out, so showCounts works for this type too, without
    // anything showing.
    if (type == BULLET_ORDINARY) {
        for (engine::Label* label : {ownedLabel, pickedLabel}) {
            if (label != nullptr) {
                label->setVisible(false);
            }
        }
        if (engine::Sprite* infinite = engine::Sprite::createWithSpriteFrameName("infinite.png")) {
            infinite->setPosition(kButtonSize / 2, 30);
            infinite->setScale(0.8f);
            button->addChild(infinite);
        }
    }
    addChild(button);
    return button;
}

engine::ui::Button* BulletListNode::getButton(int type) const {
    return static_cast<engine::ui::Button*>(getChildByTag(type));
}

engine::Label* BulletListNode::countLabel(int type, const char* name) const {
    engine::ui::Button* button = getButton(type);
    // A missing button or label gives null, which showCounts takes as nothing to update.
    return button != nullptr ? static_cast<engine::Label*>(button->getChildByName(name)) : nullptr;
}

void BulletListNode::showCounts(int type, int owned, int picked, bool flash) {
    engine::Label* ownedLabel = countLabel(type, kOwnedName);
    engine::Label* pickedLabel = countLabel(type, kPickedName);
    if (ownedLabel == nullptr || pickedLabel == nullptr) {
        return;
    }
    ownedLabel->setString(countText(owned));
    pickedLabel->setString(countText(picked));
    if (!flash) {
        return;
    }
    // A second pickup may come during the 0.3 second pulse. Stopping the old one keeps two from
    // scaling the label at once, and the new one starts from 0.5 again.
    pickedLabel->stopAllActions();
    pickedLabel->setScale(0.5f);
    // The tints of zero duration switch the colour at once: white while the label swells to 2.0
    // and shrinks back, then the picked-up colour again. Since each pulse ends by setting that
    // colour, one cut short while white is put right by the next.
    pickedLabel->runAction(
        engine::Sequence::create(engine::TintTo::create(0, engine::Color3B::white()),
                                 engine::EaseIn::create(engine::ScaleTo::create(0.15f, 2.0f), 0.3f),
                                 engine::EaseIn::create(engine::ScaleTo::create(0.15f, 0.5f), 0.3f),
                                 engine::TintTo::create(0, kPickedColor)));
}

void BulletListNode::select(EBulletType chosen) {
    for (int type = 0; type < kBulletTypeCount; ++type) {
        if (engine::ui::Button* button = getButton(type)) {
            // The chosen button shows its disabled image, the same picture as its pressed one, and
            // cannot be clicked again until another type is selected.
            button->setEnabled(type != chosen);
        }
    }
}
