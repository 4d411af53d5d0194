#include "utils/MutedMark.h"

#include "data/UserData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kMargin = 20.0f;

}  // namespace

MutedMark* MutedMark::create() {
    auto* mark = new MutedMark();
    return engine::autoreleased(mark, mark->initWithPicture());
}

bool MutedMark::initWithPicture() {
    if (!Node::init()) {
        return false;
    }
    // On the shared page of the HUD, so that over a battle it joins the HUD's last batch.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->addPictureOnSharedPage(kPicture);
    _picture = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (_picture == nullptr) {
        return false;
    }
    _picture->setAnchorPoint(engine::Vec2(1, 0));
    addChild(_picture);
    return true;
}

void MutedMark::refresh() {
    setVisible(!UserData::getInstance()->getSoundStatus());
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + director->getVisibleSize().width - kMargin, origin.y + kMargin);
}

void MutedMark::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    // Drawn outside every scene, it has no frame of its own to follow the switch in; drawing is
    // the only time it matters.
    refresh();
    Node::visit(renderer, parentTransform);
}
