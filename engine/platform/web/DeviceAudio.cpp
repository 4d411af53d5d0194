/*
 * Opens the Web Audio engine as the device's sound, null without Web Audio.
 */
#include "engine/platform/DeviceAudio.h"

#include "engine/platform/web/WebAudioEngine.h"

namespace engine {

std::unique_ptr<AudioEngine> openDeviceAudio() {
    return WebAudioEngine::open();
}

}  // namespace engine
