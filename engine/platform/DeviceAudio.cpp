/*
 * Opens the mixer engine unless `SDL_AUDIODRIVER` is exactly "dummy", in which case it returns
 * null without trying a device.
 */
#include "engine/platform/DeviceAudio.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/MixerAudioEngine.h"

namespace engine {

std::unique_ptr<AudioEngine> openDeviceAudio() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        return nullptr;
    }
    return MixerAudioEngine::open();
}

}  // namespace engine
