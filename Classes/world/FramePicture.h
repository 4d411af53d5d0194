#pragma once

#include <string>

#include "engine/2d/Sprite.h"

// Shows a sheet frame as a battle object's picture: on the picture it already has, or on a new
// one made as its child at its origin. The picture, or null when no loaded sheet has the frame.
inline engine::Sprite* showFrame(engine::Node* object, engine::Sprite* picture,
                                 const std::string& frame) {
    if (picture) {
        picture->setSpriteFrame(frame);
        return picture;
    }
    picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (picture) {
        object->addChild(picture);
        picture->setPosition(0.0f, 0.0f);
    }
    return picture;
}
