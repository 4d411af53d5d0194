/*
 * Stands in for a window by giving the Director a fixed frame size and advancing a virtual clock
 * in `present` and `sleep`, without waiting.
 */
#include "engine/platform/HeadlessBackend.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

HeadlessBackend::HeadlessBackend(const Size& frameSize) : _frameSize(frameSize) {}

bool HeadlessBackend::openView(const std::string& /*name*/) {
    Director::getInstance()->setFrameSize(_frameSize.width, _frameSize.height);
    return true;
}

void HeadlessBackend::sleep(double seconds) {
    // Zero or negative waits are ignored, so a sleep cannot turn the clock back.
    if (seconds > 0.0) {
        _time += seconds;
    }
}

void HeadlessBackend::present() {
    // With an interval of 0.02, 50 presented frames advance the time by about one second.
    _time += Director::getInstance()->getAnimationInterval();
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    logError("Headless: nothing is drawn, so there is no picture for %s", path.c_str());
    return false;
}

void HeadlessBackend::setLifecycleListener(LifecycleListener listener) {
    _lifecycle = std::move(listener);
}

void HeadlessBackend::simulateForeground(bool foreground) {
    if (_lifecycle) {
        _lifecycle(foreground);
    }
}

}  // namespace engine
