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
    for (const auto& step : gameSteps()) {
        step();
    }
    AutoreleasePool::getInstance()->drain();
}

void addResetStep(std::function<void()> step) {
    gameSteps().push_back(std::move(step));
}

}  // namespace engine
