/*
 * Builds a JSON snapshot of the running scene by walking its node tree and reading the save and
 * the battle. forEachShown() is the base of it: it visits visible nodes in drawing order, so
 * layerName() keeps the last match as the top-most panel, and targets() reverses its finds to put
 * the top-most first. Kinds come from dynamic casts and tags, and positions pass through
 * windowRect() into window pixels. toJson() gathers everything afresh on each call and keeps no
 * state between calls.
 */
#include "flow/ScreenReport.h"

#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "flow/GameTransitionScene.h"
#include "level/LevelScene.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MenuLayer.h"
#include "menus/PopBackHomeLayer.h"
#include "menus/PopPauseLayer.h"
#include "menus/PopRateLayer.h"
#include "menus/PopReliveLayer.h"
#include "menus/RoleSkinLayer.h"
#include "utils/Joystick.h"
#include "world/Tank.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

using Visit = std::function<void(Node*)>;

// Calls `visit` on every node that shows, in the order they are drawn: children below their
// parent (negative z) first, then the parent, then the rest; ties in insertion order.
void forEachShown(Node* node, const Visit& visit) {
    // A hidden node ends the walk for its whole subtree, so a visible button inside a hidden panel
    // is not reported. The null test also covers a missing running scene.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    // Sorting works on a copy, so the node's own child list keeps its order and a report cannot
    // disturb the scene.
    std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    // The list is sorted, so the first child with z of 0 or more splits it: for -1, 0, 2 the order
    // is child -1, the node itself, child 0, child 2.
    auto above = std::find_if(children.begin(), children.end(),
                              [](const Node* child) { return child->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != above; ++it) {
        forEachShown(*it, visit);
    }
    visit(node);
    for (auto it = above; it != children.end(); ++it) {
        forEachShown(*it, visit);
    }
}

std::string className(const Node* node) {
    // Dereferencing gives the object's actual class rather than Node, in the compiler's encoded
    // spelling.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free rather
    // than delete. If it fails, the encoded name is returned instead of nothing.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// The scene or layer a widget belongs to.
Node* ownerOf(const Node* node) {
    // The search starts at the parent, so a layer is not its own owner, and it stops at the
    // nearest one: a button in a dialog belongs to the dialog, not to the scene beneath.
    for (Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (dynamic_cast<engine::Layer*>(up) != nullptr ||
            dynamic_cast<engine::Scene*>(up) != nullptr) {
            return up;
        }
    }
    return nullptr;
}

// The node's bounds in the window: pixels, y down from the top-left corner.
Rect windowRect(const Node* node) {
    // The bounding box is in the parent's coordinates, which is why the parent converts the
    // corners; a node without one is taken to be in world space already.
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    Vec2 corners[] = {{box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMaxY()}};
    for (Vec2& corner : corners) {
        corner = parent != nullptr ? parent->convertToWorldSpace(corner) : corner;
    }
    const engine::DesignResolution& resolution =
        engine::Director::getInstance()->getDesignResolution();
    const Vec2 origin = resolution.getVisibleOrigin();
    const float scale = resolution.getScale();
    const float frameHeight = resolution.getFrameSize().height;
    // Minimum and maximum are taken again after the conversion, because a mirrored parent swaps
    // the corners.
    const float left = (std::min(corners[0].x, corners[1].x) - origin.x) * scale;
    const float right = (std::max(corners[0].x, corners[1].x) - origin.x) * scale;
    // Turns y over. With scale 0.5, origin 0 and a frame 720 high, a box from y 1200 to 1300 gets
    // top 720 - 650 = 70 and bottom 720 - 600 = 120, so its height is 50.
    const float top = frameHeight - (std::max(corners[0].y, corners[1].y) - origin.y) * scale;
    const float bottom = frameHeight - (std::min(corners[0].y, corners[1].y) - origin.y) * scale;
    return Rect(left, top, right - left, bottom - top);
}

bool showsInWindow(const Rect& window) {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // Only the middle counts, edges included: a widget cut by the border is still reported while
    // its centre, the point the report gives for pressing, lies inside.
    return window.getMidX() >= 0 && window.getMidX() <= frame.width && window.getMidY() >= 0 &&
           window.getMidY() <= frame.height;
}

// What kind of target a widget is, or empty when a finger cannot press it now.
std::string widgetKind(engine::ui::Widget* widget, const Node* owner) {
    // The widget's middle is tested against its clipping parent, so an entry scrolled out of a
    // list drops out. The parent is used unchecked: a widget passed here must be in the tree, as
    // those found below a scene are.
    if (!widget->isEnabled() || !widget->isTouchEnabled() ||
        !widget->isClippingParentContainsPoint(widget->getParent()->convertToWorldSpace(
            Vec2(widget->getBoundingBox().getMidX(), widget->getBoundingBox().getMidY())))) {
        return "";
    }
    if (dynamic_cast<engine::ui::TextField*>(widget) != nullptr) {
        return "field";
    }
    if (dynamic_cast<engine::ui::Button*>(widget) == nullptr) {
        return "";
    }
    // The tags mean fire and dash only directly under a battle scene. A button with the same tag
    // number inside a dialog has that dialog as its owner and stays a plain "button".
    if (dynamic_cast<const BattleScene*>(owner) != nullptr) {
        if (widget->getTag() == BattleScene::kFireTag) {
            return "fire";
        }
        if (widget->getTag() == BattleScene::kDashTag) {
            return "dash";
        }
    }
    return "button";
}

std::string layerKind(Node* node, engine::Scene* scene) {
    // The board is recognised by identity, as the node the home scene names, while the panels
    // below are recognised by class.
    if (auto* home = dynamic_cast<HomeScene*>(scene);
        home != nullptr && node == home->getBoardNode()) {
        return "board";
    }
    const std::pair<bool, const char*> kinds[] = {
        {dynamic_cast<PopBackHomeLayer*>(node) != nullptr, "leave"},
        {dynamic_cast<PopPauseLayer*>(node) != nullptr, "pause"},
        {dynamic_cast<PopReliveLayer*>(node) != nullptr, "revive"},
        {dynamic_cast<ResultLayer*>(node) != nullptr, "result"},
        {dynamic_cast<PopRateLayer*>(node) != nullptr, "rate"},
        {dynamic_cast<LevelSelectLayer*>(node) != nullptr, "stages"},
        {dynamic_cast<BulletShopLayer*>(node) != nullptr, "bulletShop"},
        {dynamic_cast<RoleSkinLayer*>(node) != nullptr, "skinShop"},
    };
    // The first true entry wins, so a class derived from another one in this table would have to
    // stand before it.
    for (const auto& [is, kind] : kinds) {
        if (is) {
            return kind;
        }
    }
    return "";
}

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& json, const std::string& text) {
    // An empty text becomes JSON null, so a reader can tell "none" from a name without comparing
    // strings.
    if (text.empty()) {
        json.Null();
    } else {
        json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
}

void writeSaves(rapidjson::Writer<rapidjson::StringBuffer>& json) {
    UserData* save = UserData::getInstance();
    json.Key("name");
    json.String(save->getUserName().c_str());
    json.Key("coins");
    json.Int(save->getCoin());
    json.Key("ammo");
    json.StartArray();
    // The array has no keys, so its order is part of the format: boom, double, laser.
    for (EBulletType type : {BULLET_BOOM, BULLET_DOUBLE, BULLET_LASER}) {
        json.Int(save->getBulletCount(type));
    }
    json.EndArray();
    json.Key("skins");
    json.StartArray();
    for (int skin = 0; skin < kSkinCount; ++skin) {
        // Lists the indexes of owned skins, not a flag for each: owning 0 and 3 gives [0,3].
        if (save->getOwnedSkin(skin) != 0) {
            json.Int(skin);
        }
    }
    json.EndArray();
}

void writeBattle(rapidjson::Writer<rapidjson::StringBuffer>& json, engine::Scene* scene) {
    auto* battle = dynamic_cast<BattleScene*>(scene);
    // A battle fading out after its end has had its participants cleared by the loading scene
    // that follows, the player's record with them: only the registered battle still has one.
    const bool registered = battle != nullptr && UserManager::getInstance()->getBattleScene() ==
                                                     static_cast<BattleSceneDelegate*>(battle);
    // Everything below hangs on this pointer; when it is null the keys are still written, with
    // null for the tank and 0 for the shots, so the object keeps its shape on every screen.
    BattleLayer* world = registered ? battle->getBattleLayer() : nullptr;
    const Tank* tank = world != nullptr ? world->getPlayerTank() : nullptr;
    json.Key("tank");
    if (tank != nullptr) {
        json.StartObject();
        json.Key("x");
        json.Double(tank->getPosition().x);
        json.Key("y");
        json.Double(tank->getPosition().y);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("shots");
    json.Int(world != nullptr ? world->getShotsFired() : 0);
}

void writeTargets(rapidjson::Writer<rapidjson::StringBuffer>& json, engine::Scene* scene) {
    json.Key("targets");
    json.StartArray();
    for (const ScreenReport::Target& target : ScreenReport::targets(scene)) {
        json.StartObject();
        json.Key("kind");
        json.String(target.kind.c_str());
        json.Key("owner");
        json.String(target.owner.c_str());
        json.Key("tag");
        json.Int(target.tag);
        json.Key("picture");
        writeString(json, target.picture);
        json.Key("x");
        // x and y are the middle of the target, not its corner, so they can be used directly as
        // the point to press.
        json.Double(target.window.getMidX());
        json.Key("y");
        json.Double(target.window.getMidY());
        json.Key("width");
        json.Double(target.window.size.width);
        json.Key("height");
        json.Double(target.window.size.height);
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

std::string ScreenReport::sceneName(engine::Scene* scene) {
    if (dynamic_cast<GameTransitionScene*>(scene) != nullptr) {
        return "loading";
    }
    if (dynamic_cast<HomeScene*>(scene) != nullptr) {
        return "home";
    }
    // Tested before the arena, so a scene that passes both casts is reported as "level".
    if (dynamic_cast<LevelScene*>(scene) != nullptr) {
        return "level";
    }
    if (dynamic_cast<BattleScene*>(scene) != nullptr) {
        return "arena";
    }
    // Only direct children are searched, and the null test guards the access to them; the casts
    // above accept a null scene.
    const bool holdsMenu = scene != nullptr &&
                           std::any_of(scene->getChildren().begin(), scene->getChildren().end(),
                                       [](Node* child) { return dynamic_cast<MenuLayer*>(child); });
    return holdsMenu ? "menu" : "";
}

std::string ScreenReport::layerName(engine::Scene* scene) {
    std::string top;
    forEachShown(scene, [&top, scene](Node* node) {
        if (std::string kind = layerKind(node, scene); !kind.empty()) {
            // Later nodes are drawn over earlier ones, so overwriting leaves the top-most panel at
            // the end.
            top = kind;
        }
    });
    return top;
}

std::vector<ScreenReport::Target> ScreenReport::targets(engine::Scene* scene) {
    std::vector<Target> found;
    forEachShown(scene, [&found](Node* node) {
        const Node* owner = ownerOf(node);
        Target target;
        if (auto* stick = dynamic_cast<Joystick*>(node)) {
            // The pad's bounds are preferred to the whole stick's, which serve only when no child
            // has the pad's tag.
            Node* pad = stick->getChildByTag(Joystick::kPadTag);
            target.kind = "stick";
            target.window = windowRect(pad != nullptr ? pad : stick);
        } else if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
            target.kind = widgetKind(widget, owner);
            target.window = windowRect(widget);
            if (auto* button = dynamic_cast<engine::ui::Button*>(widget)) {
                target.picture = button->getNormalPicture();
            }
        }
        // Nodes that are neither stick nor widget arrive here with an empty kind and are dropped,
        // as are widgets that cannot be pressed.
        if (target.kind.empty() || !showsInWindow(target.window)) {
            return;
        }
        target.owner = owner != nullptr ? className(owner) : "";
        target.tag = node->getTag();
        found.push_back(std::move(target));
    });
    // The walk goes from bottom to top, so the reversed list begins with what a finger would meet
    // first where targets overlap.
    std::reverse(found.begin(), found.end());
    return found;
}

std::string ScreenReport::toJson() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    engine::Director* director = engine::Director::getInstance();
    json.StartObject();
    json.Key("frames");
    json.Uint64(director->getTotalFrames());
    json.Key("drawCalls");
    // Without a renderer, as in a run that draws nothing, the count is 0 rather than a missing
    // key.
    json.Uint(director->getRenderer() != nullptr ? director->getRenderer()->getDrawCalls() : 0);
    json.Key("scene");
    writeString(json, sceneName(scene));
    json.Key("layer");
    writeString(json, layerName(scene));
    writeSaves(json);
    writeBattle(json, scene);
    writeTargets(json, scene);
    json.EndObject();
    return text.GetString();
}
