#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {
class FadeOut;
class Sprite;
}  // namespace engine

// The after-images a dashing tank leaves in its parent: copies of the tank's sprites, drawn
// with the tanks' own sheet and program so they join the tanks' batches, that fade away and
// are kept to be shown again, so that a dash makes nothing new once a few ghosts exist.
class AfterImages : public engine::Node {
public:
    static constexpr float kFadeSeconds = 0.8f;

    // The after-images of `parent`, added to it the first time.
    static AfterImages* in(engine::Node* parent);
    ~AfterImages() override;

    // A copy of what `node` shows through its visible sprites among its children, laid at the
    // node's place above what the parent holds, fading out over kFadeSeconds and then taken
    // away. Nothing for a node that shows nothing.
    void addGhost(engine::Node* node);

private:
    struct Ghost {
        engine::Retained<engine::Node> picture;
        engine::Retained<engine::FadeOut> fade;
    };
    class Fading;

    AfterImages() = default;
    bool init() override;
    // A ghost that is not showing; made when every one is.
    Ghost& freeGhost();
    // The ghost's sprites set to show what `node`'s sprites show; false when none does.
    static bool copyPicture(engine::Node* node, engine::Node* picture);
    static engine::Sprite* copyAt(engine::Node* picture, size_t index, const engine::Sprite& of);
    // Steps the fades of the ghosts showing, in the frame's action pass as a fade of their own
    // would be, and takes away those that are done.
    void stepFades(float dt);

    std::vector<Ghost> _ghosts;
};
