#pragma once

#include <string>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/event/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TransitionFade.h"
#include "flow/GameTransitionScene.h"
#include "game/FreshSettings.h"
#include "game/content/ResourceFiles.h"

// The game's own resources and tables, an empty save store and a running scene to open a menu
// in; `reload` reads the store again as a new run of the game would.
class MenuTest : public GameResources {
protected:
    void SetUp() override {
        GameResources::SetUp();
        DataManager::getInstance()->init();
        // Screens change through the loading scene, as the game's start-up has it.
        GameTransitionScene::install();
        reload();
    }

    UserData* reload() {
        settings.reopen();
        UserData* user = UserData::getInstance();
        user->init();
        return user;
    }
    static UserData* user() { return UserData::getInstance(); }

    // A finger down and up on the middle of a node, in one frame.
    static void tap(engine::Node* node) { press(centreOf(node)); }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void key(engine::KeyCode code) {
        engine::EventKeyboard released(code, false);
        director()->getEventDispatcher()->dispatchEvent(&released);
    }

    // The scene a fade that started this frame leads to, once the frame has run.
    template <class T>
    static T* sceneFadingIn() {
        step(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        return fade != nullptr ? dynamic_cast<T*>(fade->getInScene()) : nullptr;
    }

    FreshSettings settings;
};
