/*
 * Leaves fading copies of a node's sprites in its parent and reuses them. in() finds or makes the
 * one container of a parent; addGhost() fills a free ghost, adds its picture to that parent and
 * starts its fade; the container's endless action then steps the fades and detaches the finished
 * pictures. Whether a picture has a parent is the only mark of a ghost in use, and freeGhost() and
 * stepFades() both go by it.
 */
#include "utils/AfterImages.h"

#include "engine/2d/Sprite.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Action.h"
#include "utils/SpriteWithHue.h"

using namespace engine;

namespace {

// Short enough to be looked up without making a string.
constexpr const char* kName = "afterImages";

}  // namespace

// Runs as long as the after-images do, so their fades step where an action of their own would
// and no action is added for a ghost.
class AfterImages::Fading : public Action {
public:
    explicit Fading(AfterImages* owner) : _owner(owner) {}
    Action* clone() const override { return autoreleased(new Fading(_owner), true); }
    void step(float dt) override { _owner->stepFades(dt); }
    // Never done, so it goes on stepping while no ghost shows and is there for the next one.
    bool isDone() const override { return false; }

private:
    // A plain pointer back to the node that runs this action; it must not be used after that node
    // is gone.
    AfterImages* _owner;
};

AfterImages* AfterImages::in(Node* parent) {
    // The cast passes over a child that has the name but is of another type.
    if (auto* existing = dynamic_cast<AfterImages*>(parent->getChildByName(kName))) {
        return existing;
    }
    auto* made = new AfterImages();
    if (autoreleased(made, made->init()) == nullptr) {
        return nullptr;
    }
    made->setName(kName);
    parent->addChild(made);
    return made;
}

AfterImages::~AfterImages() = default;

bool AfterImages::init() {
    if (!Node::init()) {
        return false;
    }
    runAction(autoreleased(new Fading(this), true));
    return true;
}

void AfterImages::addGhost(Node* node) {
    Ghost& ghost = freeGhost();
    // Copied before the picture gets a parent, so a ghost with nothing to show stays free for the
    // next call.
    if (!copyPicture(node, ghost.picture.get())) {
        return;
    }
    ghost.picture->setPosition(node->getPosition());
    ghost.picture->setRotation(node->getRotation());
    ghost.picture->setScale(node->getScaleX(), node->getScaleY());
    ghost.picture->setAnchorPoint(node->getAnchorPoint());
    ghost.picture->setContentSize(node->getContentSize());
    // A reused picture still has the opacity its last fade ended on.
    ghost.picture->setOpacity(255);
    // Last among the parent's children, over everything there now.
    getParent()->addChild(ghost.picture.get());
    // Started by hand and not through runAction(), because stepFades() does the stepping.
    ghost.fade->startWithTarget(ghost.picture.get());
}

AfterImages::Ghost& AfterImages::freeGhost() {
    for (Ghost& ghost : _ghosts) {
        if (ghost.picture->getParent() == nullptr) {
            return ghost;
        }
    }
    // The list grows only while all ghosts are showing. One ghost every 0.1 s would level off at
    // about eight, as each shows for 0.8 s. The reference returned holds only until the next ghost
    // is added to the vector.
    Ghost made;
    made.picture.reset(Node::create());
    // The fade works on the picture node, and its opacity has to reach the sprites below it.
    made.picture->setCascadeOpacityEnabled(true);
    made.fade.reset(FadeOut::create(kFadeSeconds));
    _ghosts.push_back(std::move(made));
    return _ghosts.back();
}

bool AfterImages::copyPicture(Node* node, Node* picture) {
    size_t shown = 0;
    if (node->isVisible()) {
        for (Node* child : node->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child);
            if (sprite == nullptr || !sprite->isVisible() || sprite->getTexture() == nullptr) {
                continue;
            }
            // Skipped children take no index, so the copies in use are always the first `shown`
            // ones.
            Sprite* copy = copyAt(picture, shown++, *sprite);
            copy->setVisible(true);
            copy->showPictureOf(*sprite);
            copy->setPosition(sprite->getPosition());
            copy->setRotation(sprite->getRotation());
            copy->setScale(sprite->getScaleX(), sprite->getScaleY());
            copy->setAnchorPoint(sprite->getAnchorPoint());
            copy->setColor(sprite->getColor());
            copy->setOpacity(sprite->getOpacity());
        }
    }
    const Vector<Node*>& copies = picture->getChildren();
    // Copies left from a fuller picture are hidden but kept: after three sprites and now two, the
    // third copy waits here.
    for (size_t i = shown; i < copies.size(); ++i) {
        copies.at(i)->setVisible(false);
    }
    return shown > 0;
}

Sprite* AfterImages::copyAt(Node* picture, size_t index, const Sprite& of) {
    // A tank's hue travels in its sprite's corner colours, which only a sprite with a hue sets.
    const auto* hued = dynamic_cast<const SpriteWithHue*>(&of);
    if (index < picture->getChildrenCount()) {
        Node* kept = picture->getChildren().at(index);
        auto* keptHue = dynamic_cast<SpriteWithHue*>(kept);
        // A kept copy serves again only if it is of the same kind, with or without a hue;
        // otherwise it and all after it are dropped and rebuilt.
        if ((keptHue != nullptr) == (hued != nullptr)) {
            if (keptHue != nullptr) {
                keptHue->setHue(hued->getHue());
            }
            // The cast holds because the picture's children are added only below, and all are
            // sprites.
            return static_cast<Sprite*>(kept);
        }
        // Made again from here on, in the order of the node's sprites.
        while (picture->getChildrenCount() > index) {
            picture->getChildren().back()->removeFromParent();
        }
    }
    Sprite* copy = nullptr;
    if (hued != nullptr) {
        SpriteWithHue* hue = SpriteWithHue::createWithTexture(of.getTexture());
        hue->setHue(hued->getHue());
        copy = hue;
    } else {
        copy = Sprite::createWithTexture(of.getTexture());
    }
    picture->addChild(copy);
    return copy;
}

void AfterImages::stepFades(float dt) {
    for (Ghost& ghost : _ghosts) {
        if (ghost.picture->getParent() == nullptr) {
            continue;
        }
        ghost.fade->step(dt);
        if (ghost.fade->isDone()) {
            ghost.fade->stop();
            // The ghost's own reference keeps the detached picture alive, and without a parent it
            // counts as free again.
            ghost.picture->removeFromParentAndCleanup(false);
        }
    }
}
