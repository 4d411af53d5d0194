#include "utils/ShadowUtil.h"

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"

using namespace engine;

void ShadowUtil::addGhost(Node* node) {
    if (node == nullptr || node->getParent() == nullptr) {
        return;
    }
    const Rect box = node->getBoundingBox();
    if (box.size.width < 1.0f) {
        return;
    }
    const int width = static_cast<int>(box.size.width);
    const int height = static_cast<int>(box.size.height);
    RenderTexture* picture = RenderTexture::create(width, height);
    if (picture == nullptr) {
        return;
    }
    // Drawn at the texture's centre: a tank's body sits centred on the tank's position.
    const Vec2 position = node->getPosition();
    node->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
    picture->beginWithClear(0, 0, 0, 0);
    picture->drawNode(node);
    picture->end();
    node->setPosition(position);

    // A render texture is stored bottom row first.
    Sprite* ghost = Sprite::createWithTexture(picture->getTexture());
    ghost->setAnchorPoint(Vec2(0.5f, 0.5f));
    ghost->setFlippedY(true);
    ghost->setPosition(position);
    node->getParent()->addChild(ghost);
    ghost->runAction(Sequence::create(FadeOut::create(0.8f), RemoveSelf::create()));
}
