/*
 * Filters out nodes that have no parent, are hidden or are too narrow, and passes the rest to
 * their parent's AfterImages.
 */
#include "utils/ShadowUtil.h"

#include "engine/scene/Node.h"
#include "utils/AfterImages.h"

void ShadowUtil::addGhost(engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr || !node->isVisible() ||
        node->getBoundingBox().size.width < 1.0f) {
        return;
    }
    if (AfterImages* images = AfterImages::in(node->getParent())) {
        images->addGhost(node);
    }
}
