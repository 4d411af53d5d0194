#pragma once

#include <functional>

namespace engine {

// Puts every engine singleton and hidden global back to its start-up state: the Director
// (scene, timers, actions, listeners, view, interval, design resolution, content scale), the
// texture, sprite-frame, animation and program caches, the notification centre, the clock
// source, the random generator, the resource search paths, the default face standing in for
// unusable font files, text input focus, log printing, the platform backend, the audio engine
// and the settings store; then whatever the game added. The test suites run it after every
// test.
void resetEngine();
// A reset of the game's own (its tables, its registries), run after the engine's, in the
// order added.
void addResetStep(std::function<void()> step);

// Adds its step when it is made: one at namespace scope puts its file's hidden globals back on
// every reset.
class ResetStep {
public:
    explicit ResetStep(std::function<void()> step);
};

}  // namespace engine
