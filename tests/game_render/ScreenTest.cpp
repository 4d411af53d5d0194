/*
 * Runs game screens frame by frame on a simulated clock and checks that their buttons and texts
 * are well placed and can be seen. SetUp puts in the recording host, the recording audio and the
 * test's clock, and TearDown takes them out again. Time moves through stepFrame, which show and
 * advance build on, while drawnNow redraws the running scene without moving it. The placement
 * check flattens a node tree into a list of pieces, compares their boxes, then hides them one at a
 * time and compares the pictures.
 */
#include "game_render/ScreenTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/AppConfig.h"
#include "app/HostCalls.h"
#include "arena/BattleScene.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameTransitionScene.h"
#include "utils/AnimationUtil.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Hiding a piece that shows changes at least this share of its box: a text's strokes, a
// button's face. One that another covers, or that draws elsewhere, changes none.
constexpr double kShownShare = 0.1;
// Boxes that only touch, within rounding, neither overlap nor stick out.
constexpr float kTouch = 1.0f;

// A button or a text on screen, and the box it must lie in.
struct Piece {
    Node* node;
    std::string name;
    Rect box;
    Rect bounds;
    // The button it is (a button) or it is on (a text), if any.
    const Node* button;
};

Rect boxOnScreen(const Node* node) {
    Vec2 low = node->convertToWorldSpace(Vec2());
    // A mirrored node can put its far corner left of or below its origin, so the smaller
    // coordinate becomes the corner and the size stays positive.
    Vec2 high = node->convertToWorldSpace(
        Vec2(node->getContentSize().width, node->getContentSize().height));
    return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                std::abs(high.y - low.y));
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kTouch &&
           inner.getMaxX() <= outer.getMaxX() + kTouch &&
           inner.getMinY() >= outer.getMinY() - kTouch &&
           inner.getMaxY() <= outer.getMaxY() + kTouch;
}

// Both boxes of a pair are shrunk by kTouch on every side, so two pieces may share up to 2 units
// before they count as overlapping.
Rect shrunk(const Rect& box) {
    return Rect(box.getMinX() + kTouch, box.getMinY() + kTouch, box.size.width - 2 * kTouch,
                box.size.height - 2 * kTouch);
}

// The pieces that show under `node`: invisible and faded-out nodes and what a scroll view
// moved out of its box are left out with everything on them.
void collectPieces(Node* node, const Rect& bounds, const Node* button,
                   const std::optional<Rect>& scrolled, const Node* leftOut,
                   std::vector<Piece>& pieces) {
    if (node == leftOut || !node->isVisible() || node->getDisplayedOpacity() == 0) {
        return;
    }
    const Rect box = boxOnScreen(node);
    const bool isButton = dynamic_cast<ui::Button*>(node) != nullptr;
    const auto* label = dynamic_cast<Label*>(node);
    const bool isText = label != nullptr && !label->getString().empty();
    // Only buttons and texts are dropped for lying outside the scroll box, even partly; a plain
    // container goes on to its children, since some of them may still be in view.
    if ((isButton || isText) && scrolled && !inside(box, *scrolled)) {
        return;
    }
    if ((isButton || isText) && box.size.width > 0 && box.size.height > 0) {
        pieces.push_back({node,
                          isButton ? "button " + std::to_string(node->getTag())
                                   : "text \"" + label->getString() + "\"",
                          box, bounds, isButton ? node : button});
    }
    // Below a button the button takes over as the bounds, so its text must fit the button's own
    // box and not just the panel.
    const Rect childBounds = isButton ? box : bounds;
    const Node* childButton = isButton ? node : button;
    // An inner scroll view replaces the outer one's box for its children; the scroll view itself
    // was judged by the outer box above.
    std::optional<Rect> childScrolled = scrolled;
    if (dynamic_cast<ui::ScrollView*>(node) != nullptr) {
        childScrolled = box;
    }
    for (Node* child : node->getChildren()) {
        collectPieces(child, childBounds, childButton, childScrolled, leftOut, pieces);
    }
}

// The share of the box's window pixels that differ between the two frames.
double changedShare(const Image& before, const Image& after, const Rect& box) {
    Director* director = Director::getInstance();
    const float scale = director->getDesignResolution().getScale();
    // Design units become window pixels: at a scale of 0.5 and a visible origin of (0, 180),
    // design point (960, 720) lands on pixel (480, 270).
    const Vec2 low = (Vec2(box.getMinX(), box.getMinY()) - director->getVisibleOrigin()) * scale;
    const Vec2 high = (Vec2(box.getMaxX(), box.getMaxY()) - director->getVisibleOrigin()) * scale;
    // Clamping to the frame keeps the pixel reads in range, and the part of a box outside the
    // window does not count towards the total.
    const int x0 = std::max(0, static_cast<int>(low.x));
    const int y0 = std::max(0, static_cast<int>(low.y));
    const int x1 = std::min(before.getWidth(), static_cast<int>(high.x));
    const int y1 = std::min(before.getHeight(), static_cast<int>(high.y));
    long changed = 0;
    long total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            changed += pixelAt(before, x, y) != pixelAt(after, x, y) ? 1 : 0;
            ++total;
        }
    }
    // A box with no pixel in the window gives 0, which is below kShownShare, so the piece is
    // reported as not showing.
    return total > 0 ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
}

}  // namespace

void ScreenTest::SetUp() {
    GameRenderTest::SetUp();
    Director::getInstance()->setDesignResolutionSize(1920, 1440, ResolutionPolicy::NO_BORDER);
    // The same battlefield every run: the HUD's see-through parts show what lies below.
    Random::seed(1);
    host = &installRecordingHost();
    audio = installRecordingAudio();
    UserData::getInstance()->init();
    AppConfig::getInstance()->init();
    DataManager::getInstance()->init();
    AnimationUtil::initAnimation();
    GameTransitionScene::install();
    // The computer tanks stand still, so that every run of a test sees the same battle.
    UserManager::getInstance()->setBotFactory(nullptr);
    // The source captures this fixture, so TearDown has to reset it before the fixture is
    // destroyed.
    Clock::setSource([this] { return static_cast<int64_t>(now); });
}

void ScreenTest::TearDown() {
    // The battle is closed while it is still the running scene, before the base TearDown.
    if (auto* battle = dynamic_cast<BattleScene*>(Director::getInstance()->getRunningScene())) {
        battle->onSceneClose(false);
    }
    Director::getInstance()->resume();
    GameRenderTest::TearDown();
    UserManager::getInstance()->closeGame();
    Clock::setSource(nullptr);
    UserManager::getInstance()->resetFactories();
    HostCalls::setHost(nullptr);
    AudioEngine::end();
}

Image ScreenTest::show(Scene* scene, float seconds) {
    Director* director = Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    return advance(seconds);
}

Image ScreenTest::advance(float seconds) {
    // Rounds to the nearest whole frame and runs at least one: 5 seconds make 299 undrawn frames
    // and one drawn, and 0 seconds still draw one, so there is always a fresh picture to return.
    int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    for (int i = 1; i < frames; ++i) {
        stepFrameUndrawn();
    }
    stepFrame();
    return lastFrame();
}

void ScreenTest::stepFrame() {
    // The clock moves first, so code run by this frame reads the new time. Keeping the fraction
    // matters: 60 frames add 1000 ms, where whole milliseconds would add only 960.
    now += 1000.0 / 60.0;
    Director::getInstance()->mainLoop(kFrame);
}

void ScreenTest::stepFrameUndrawn() {
    Director* director = Director::getInstance();
    // This reference keeps the view alive while the director has none, so the same view can be put
    // back after the frame.
    const Retained<View> view(director->getOpenGLView());
    director->setOpenGLView(nullptr);
    stepFrame();
    director->setOpenGLView(view.get());
}

Image ScreenTest::drawnNow() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    RenderView view;
    view.area = Rect(director->getVisibleOrigin(), director->getVisibleSize());
    view.pixelWidth = static_cast<int>(director->getFrameSize().width);
    view.pixelHeight = static_cast<int>(director->getFrameSize().height);
    // Draws straight through the renderer instead of mainLoop, so this function steps neither the
    // clock nor the director. A later lastFrame reads this picture, as both use the same renderer.
    renderer->beginFrame(view, Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    director->getRunningScene()->visit(renderer, AffineTransform::identity());
    // The notification node is not part of the scene's tree and is visited after it, so it lies on
    // top.
    if (Node* mark = director->getNotificationNode()) {
        mark->visit(renderer, AffineTransform::identity());
    }
    renderer->endFrame();
    return renderer->readPixels();
}

Image ScreenTest::lastFrame() {
    return Director::getInstance()->getRenderer()->readPixels();
}

uint32_t ScreenTest::at(const Image& frame, const Vec2& design) {
    Director* director = Director::getInstance();
    float scale = director->getDesignResolution().getScale();
    Vec2 window = (design - director->getVisibleOrigin()) * scale;
    return pixelAt(frame, static_cast<int>(window.x), static_cast<int>(window.y));
}

void ScreenTest::save(const Image& frame, const std::string& what) const {
    std::filesystem::create_directories(picturesFolder);
    EXPECT_TRUE(frame.saveToPNG(picturesFolder + what + "_" + GetParam().name + ".png")) << what;
}

Rect ScreenTest::screenBox(const Node* node) {
    return boxOnScreen(node);
}

bool ScreenTest::overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that share only an edge, such as 0 to 10 and 10 to 20,
    // do not overlap.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

void ScreenTest::expectPiecesInPlace(const std::string& screen, Node* root, const Node* panel,
                                     const Node* leftOut) {
    Director* director = Director::getInstance();
    const Rect area = panel != nullptr
                          ? screenBox(panel)
                          : Rect(director->getVisibleOrigin(), director->getVisibleSize());
    std::vector<Piece> pieces;
    collectPieces(root, area, nullptr, std::nullopt, leftOut, pieces);
    // An empty list would pass all the checks below without testing anything. The assert leaves
    // only this function, and the caller carries on.
    ASSERT_FALSE(pieces.empty()) << screen << ": nothing to check";
    for (const Piece& piece : pieces) {
        EXPECT_TRUE(inside(piece.box, piece.bounds))
            << screen << ": " << piece.name << " sticks out";
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            // A button's own texts lie on it.
            const bool onEachOther = a.node == b.button || b.node == a.button;
            EXPECT_TRUE(onEachOther || !overlap(shrunk(a.box), shrunk(b.box)))
                << screen << ": " << a.name << " and " << b.name << " overlap";
        }
    }
    const Image shown = drawnNow();
    for (const Piece& piece : pieces) {
        // Hiding a button also hides the texts on it. The reference picture is taken once, so each
        // piece must be visible again before the next is hidden.
        piece.node->setVisible(false);
        // For a box of 100 by 25 window pixels, at least 250 of the 2500 must change.
        const double share = changedShare(shown, drawnNow(), piece.box);
        // Setting true restores the earlier state, because collectPieces lists only visible nodes.
        piece.node->setVisible(true);
        EXPECT_GE(share, kShownShare) << screen << ": " << piece.name << " does not show";
    }
}

void ScreenTest::expectResultInPlace(const std::string& screen, Node* battle) {
    auto* result = find<ResultLayer>(battle);
    ASSERT_NE(result, nullptr) << screen;
    // A stage's result keeps no board of its own: its panel is the first pad in the layer.
    Node* board = result->getBoard() != nullptr ? result->getBoard()
                                                : find<Scale9Sprite>(result->getContentNode());
    ASSERT_NE(board, nullptr) << screen;
    // Two passes use different bounds: first the layer without its board against the visible area,
    // then the board's contents against the board itself. Overlaps between the two groups are not
    // compared.
    expectPiecesInPlace(screen, result->getContentNode(), nullptr, board);
    expectPiecesInPlace(screen + "'s board", board, board);
}
