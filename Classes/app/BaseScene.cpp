/*
 * Routes keyboard releases from an engine listener into a virtual handler, which does nothing
 * unless a scene overrides it.
 */
#include "app/BaseScene.h"

#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/EventDispatcher.h"

void BaseScene::onKeyReleased(engine::KeyCode /*key*/, engine::Event* /*event*/) {}

void BaseScene::listenToKeyboard() {
    auto* listener = engine::EventListenerKeyboard::create();
    // The listener keeps a raw `this`, so it must not fire after the scene is gone.
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        engine::log("Key with keycode %d released", static_cast<int>(key));
        onKeyReleased(key, event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}
