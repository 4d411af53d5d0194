#pragma once

#include <memory>

#include "engine/platform/AudioEngine.h"

namespace engine {

// The platform's own sound: SDL2_mixer on a real device on the desktop, Web Audio in the
// browser. Null when there is none to be had (no device, SDL's dummy driver chosen).
std::unique_ptr<AudioEngine> openDeviceAudio();

}  // namespace engine
