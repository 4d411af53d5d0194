// A steady frame allocates nothing: once a scene has warmed up (every buffer grown to the
// size it needs, every action through a full round), its frames run without a single
// allocation, with sprites, labels whose text stays, radial timers, running actions, timers,
// per-frame updates and a finger moving over it. Measured headless and drawn.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "allocation/CountingAllocator.h"
#include "engine/2d/Animate.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/event/EventListener.h"
#include "engine/platform/RunLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Widget.h"
#include "render/RenderFixture.h"
#include "support/EngineTest.h"
#include "support/FixtureFonts.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than the longest round of any action or timer in the scene.
constexpr int kWarmUpFrames = 90;
constexpr int kMeasuredFrames = 120;
constexpr int kMovesPerFrame = 3;

// Too big for std::function to hold in place: a callback that captures it and is copied
// allocates.
struct Ballast {
    std::array<double, 8> values{};
};

// What ran, so that a frame which allocates nothing because nothing happened cannot pass.
struct Tally {
    int calls = 0;
    int timers = 0;
    int updates = 0;
    int moves = 0;
    int presses = 0;
    int frames = 0;

    Tally since(const Tally& before) const {
        return {calls - before.calls, timers - before.timers,   updates - before.updates,
                moves - before.moves, presses - before.presses, frames - before.frames};
    }
};

// Four 16 x 16 cells of different colours side by side, the frames of an animation.
Texture2D* stripTexture() {
    const std::array<Color4B, 4> colors = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255),
                                           Color4B(0, 0, 255, 255), Color4B(255, 255, 0, 255)};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color4B& c = colors[static_cast<size_t>(x / 16)];
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    Image image;
    image.initWithRGBA(64, 16, std::move(pixels), false);
    return Texture2D::createWithImage(image);
}

// About 240 nodes, as a battle screen has: rows of sprites that move, turn, fade and animate
// with a callback at the end of each round, every tenth one following the finger; each with a
// timer, some with a per-frame update, a few changing their z-order; two radial timers that
// fill and empty; labels of TrueType and bitmap text that never changes; a HUD of markers; a
// control held down under the finger.
class StandardScene {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 20;

    StandardScene(Scene* scene, const Size& area) {
        Texture2D* strip = stripTexture();
        Vector<SpriteFrame*> frames;
        for (int i = 0; i < 4; ++i) {
            frames.pushBack(SpriteFrame::createWithTexture(strip, Rect(i * 16.0f, 0, 16, 16)));
        }
        _animation = Animation::createWithSpriteFrames(frames, 0.1f);
        _animation->retain();

        Layer* board = Layer::create();
        scene->addChild(board);
        for (int row = 0; row < kRows; ++row) {
            Node* line = Node::create();
            line->setPosition(Vec2(0, area.height * (row + 0.5f) / (kRows + 2)));
            board->addChild(line);
            for (int column = 0; column < kColumns; ++column) {
                addSprite(line, strip, Vec2(area.width * (column + 0.5f) / kColumns, 0),
                          row * kColumns + column);
            }
        }

        Node* hud = Node::create();
        hud->setPosition(Vec2(0, area.height * (kRows + 1) / (kRows + 2)));
        scene->addChild(hud, 1);
        addLabels(hud, area);
        addRadialTimer(hud, strip, Vec2(area.width * 0.8f, 0), false);
        addRadialTimer(hud, strip, Vec2(area.width * 0.9f, 0), true);
        for (int i = 0; i < 15; ++i) {
            Sprite* marker = Sprite::createWithTexture(strip, Rect(0, 0, 4, 4));
            marker->setPosition(Vec2(area.width * 0.3f + i * 6.0f, 0));
            hud->addChild(marker);
        }
        addButtonUnderTheFinger(scene);
    }
    ~StandardScene() { _animation->release(); }
    StandardScene(const StandardScene&) = delete;
    StandardScene& operator=(const StandardScene&) = delete;

    // Where the finger goes down: on the first sprite that follows it.
    Vec2 touchPoint() const { return _followers.front()->convertToWorldSpace(Vec2(8, 8)); }
    const Tally& tally() const { return _tally; }
    void countFrame() { ++_tally.frames; }

private:
    void addSprite(Node* line, Texture2D* strip, const Vec2& at, int index) {
        Sprite* sprite = Sprite::createWithTexture(strip, Rect(0, 0, 16, 16));
        sprite->setPosition(at);
        line->addChild(sprite, index % 3);
        Tally* tally = &_tally;
        Ballast ballast;
        auto round = [tally, ballast] { tally->calls += 1 + static_cast<int>(ballast.values[0]); };
        switch (index % 4) {
            case 0:
                sprite->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.25f, Vec2(6, 0)), RotateBy::create(0.25f, 90),
                                     MoveBy::create(0.25f, Vec2(-6, 0)), CallFunc::create(round))));
                break;
            case 1:
                sprite->runAction(RepeatForever::create(Sequence::create(
                    Spawn::create(FadeTo::create(0.3f, 90), ScaleTo::create(0.3f, 1.5f)),
                    Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.0f)),
                    CallFunc::create(round))));
                break;
            case 2:
                sprite->runAction(RepeatForever::create(
                    Sequence::create(Animate::create(_animation), CallFunc::create(round))));
                break;
            default:
                sprite->runAction(RepeatForever::create(Sequence::create(
                    TintTo::create(0.2f, 120, 200, 255), DelayTime::create(0.2f),
                    TintTo::create(0.2f, 255, 255, 255), CallFunc::create(round))));
                break;
        }
        sprite->schedule(
            [tally, ballast](float) { tally->timers += 1 + static_cast<int>(ballast.values[1]); },
            0.1f, "tick");
        if (index % 20 == 7) {
            // Raised over its neighbours and back, as a battle lifts what is hit.
            sprite->schedule(
                [sprite, ballast](float) {
                    sprite->setLocalZOrder((sprite->getLocalZOrder() + 1) % 3 +
                                           static_cast<int>(ballast.values[4]));
                },
                0.05f, "raise");
        }
        if (index % 5 == 0) {
            Director::getInstance()->getScheduler()->scheduleUpdate(
                [tally, ballast](float) {
                    tally->updates += 1 + static_cast<int>(ballast.values[2]);
                },
                sprite, 0, false);
        }
        if (index % 10 == 0) {
            follow(sprite);
        }
    }

    // Claims every touch, without swallowing it, and moves a little with it.
    void follow(Sprite* sprite) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        Tally* tally = &_tally;
        listener->onTouchMoved = [tally, sprite](Touch* touch, Event*) {
            ++tally->moves;
            sprite->setPosition(sprite->getPosition() + touch->getDelta() * 0.01f);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, sprite);
        _followers.push_back(sprite);
    }

    // A control held down while the finger moves on it, as the fire button is; it lets the
    // touch through to the sprites below.
    void addButtonUnderTheFinger(Scene* scene) {
        ui::Widget* button = ui::Widget::create();
        button->setContentSize(Size(40, 40));
        button->setPosition(touchPoint());
        button->setTouchEnabled(true);
        button->setSwallowTouches(false);
        Tally* tally = &_tally;
        Ballast ballast;
        button->addTouchEventListener([tally, ballast](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::MOVED) {
                tally->presses += 1 + static_cast<int>(ballast.values[5]);
            }
        });
        scene->addChild(button, 2);
    }

    void addLabels(Node* hud, const Size& area) {
        Label* score = Label::createWithSystemFont("Score 12400", 18);
        score->setPosition(Vec2(area.width * 0.1f, 0));
        hud->addChild(score);
        Label* stage = Label::createWithTTF("Stage 4", "fonts/sans.ttf", 14);
        stage->setPosition(Vec2(area.width * 0.2f, 0));
        hud->addChild(stage);
        Label* bitmap = Label::createWithBMFont("fonts/fixture.fnt", "AB BA");
        bitmap->setPosition(Vec2(area.width * 0.6f, 0));
        hud->addChild(bitmap);
    }

    void addRadialTimer(Node* hud, Texture2D* strip, const Vec2& at, bool reverse) {
        ProgressTimer* timer =
            ProgressTimer::create(Sprite::createWithTexture(strip, Rect(16, 0, 16, 16)));
        timer->setReverseDirection(reverse);
        timer->setPosition(at);
        hud->addChild(timer);
        Ballast ballast;
        timer->schedule(
            [timer, ballast](float dt) {
                float next =
                    timer->getPercentage() + dt * 150.0f + static_cast<float>(ballast.values[3]);
                timer->setPercentage(next > 100.0f ? 0.0f : next);
                // Handed on autoreleased, as a getter that keeps what it hands out does; the
                // pool lets go of it at the end of the frame.
                timer->retain();
                timer->autorelease();
            },
            "fill");
    }

    Animation* _animation = nullptr;
    std::vector<Sprite*> _followers;
    Tally _tally;
};

// Steps the warm-up, then counts the allocations of the measured frames; `frame` runs one
// frame with its touch moves.
template <typename Frame>
void expectSteadyFramesAllocateNothing(StandardScene& standard, Frame frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame(i);
    }
    Tally before = standard.tally();
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            frame(kWarmUpFrames + i);
        }
    });
    EXPECT_EQ(made.count, 0u) << "in " << kMeasuredFrames << " frames; the first from:\n"
                              << made.firstStack;
    Tally ran = standard.tally().since(before);
    EXPECT_EQ(ran.frames, kMeasuredFrames);
    EXPECT_GT(ran.calls, 0);
    EXPECT_GT(ran.timers, 0);
    EXPECT_GT(ran.updates, 0);
    EXPECT_EQ(ran.moves, kMeasuredFrames * kMovesPerFrame * StandardScene::kRows *
                             StandardScene::kColumns / 10);
    EXPECT_EQ(ran.presses, kMeasuredFrames * kMovesPerFrame);
}

// A finger's position along a small circle around where it went down.
Vec2 fingerAt(const Vec2& centre, int frame, int move) {
    float turn = static_cast<float>(frame * kMovesPerFrame + move) * 0.2f;
    return centre + Vec2(std::cos(turn), std::sin(turn)) * 4.0f;
}

class SteadyFrameTest : public EngineTest {};

TEST_F(SteadyFrameTest, AllocatesNothingHeadless) {
    ResourceFolder folder;
    writeFixtureBMFont(folder);
    writeFixtureTTF(folder);
    StandardScene standard(scene, director()->getVisibleSize());
    Vec2 down = standard.touchPoint();
    Touch* finger = Touch::create(0, down);
    finger->retain();
    send(EventTouch::Phase::BEGAN, finger);
    expectSteadyFramesAllocateNothing(standard, [&](int frame) {
        for (int move = 0; move < kMovesPerFrame; ++move) {
            finger->moveTo(fingerAt(down, frame, move));
            send(EventTouch::Phase::MOVED, finger);
        }
        step(1);
        standard.countFrame();
    });
    send(EventTouch::Phase::ENDED, finger);
    finger->release();
}

class SteadyDrawnFrameTest : public RenderTest {
protected:
    // The mouse as SDL reports it to the window, in window pixels from the top-left; the
    // design area is the window.
    static void pushMouse(Uint32 type, const Vec2& design) {
        SDL_Event event{};
        event.type = type;
        int x = static_cast<int>(design.x);
        int y = kHeight - static_cast<int>(design.y);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
};

TEST_F(SteadyDrawnFrameTest, AllocatesNothingDrawn) {
    ResourceFolder resources;
    writeFixtureBMFont(resources);
    writeFixtureTTF(resources);
    Scene* scene = Scene::create();
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    StandardScene standard(scene, director->getVisibleSize());
    Vec2 down = standard.touchPoint();
    pushMouse(SDL_MOUSEBUTTONDOWN, down);
    expectSteadyFramesAllocateNothing(standard, [&](int frame) {
        for (int move = 0; move < kMovesPerFrame; ++move) {
            pushMouse(SDL_MOUSEMOTION, fingerAt(down, frame, move));
        }
        RunLoop::step(kFrame);
        standard.countFrame();
        ASSERT_GT(director->getRenderer()->getQuadCount(), 200u);
    });
    pushMouse(SDL_MOUSEBUTTONUP, down);
    RunLoop::step(kFrame);
}

}  // namespace
