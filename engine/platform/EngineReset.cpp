#include "engine/platform/EngineReset.h"

#include <utility>
#include <vector>

#include "engine/2d/AnimationCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

std::vector<std::function<void()>>& gameSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void resetEngine() {
    // The scene first: its nodes let go of what the caches and the centre hold for them.
    Director::getInstance()->reset();
    NotificationCenter::getInstance()->reset();
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    GLProgramCache::getInstance()->reset();
    TrueTypeFont::resetStandIns();
    TextInput::attach(nullptr);
    Clock::setSource(nullptr);
    Random::reset();
    FileUtils::getInstance()->resetSearchPaths();
    reportLeftOutLogLines();
    setLogPrinting(true);
    setDebugLogPrinting(true);
    PlatformBackend::setInstance(nullptr);
    AudioEngine::end();
    UserDefault::destroyInstance();
    UserDefault::setMemoryOnly(false);
    // What the test left in the pool goes before the game's own objects do, so that nothing
    // released later asks for one of them and makes it again.
    AutoreleasePool::getInstance()->drain();
    // By index, and each step copied before it runs: a step may add another (an object deleted
    // in one may be the first to use a singleton).
    for (size_t i = 0; i < gameSteps().size(); ++i) {
        const std::function<void()> step = gameSteps()[i];
        step();
    }
    AutoreleasePool::getInstance()->drain();
}

ResetStep::ResetStep(std::function<void()> step) {
    addResetStep(std::move(step));
}

void addResetStep(std::function<void()> step) {
    gameSteps().push_back(std::move(step));
}

}  // namespace engine
