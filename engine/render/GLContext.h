#pragma once

#include <string>

namespace engine {

enum class GLFlavour { NONE, GLES2, DESKTOP_GL21 };

// Looks every entry point up through `lookup` (the window system's loader) once a context is
// current; false, with a log line naming the missing one, when any is absent.
bool loadGLFunctions(void* (*lookup)(const char*), GLFlavour flavour);
// Forgets the entry points when the context goes away; GPU objects stay CPU-side only.
void unloadGLFunctions();
// Whether a context is current and drawing is possible.
bool isGLReady();
GLFlavour getGLFlavour();
// Grows by one with every context loaded. A GPU object made under an older generation belongs
// to a context that is gone and is rebuilt from what the CPU side keeps.
unsigned getGLGeneration();
// The driver's version and renderer strings, for the log; empty without a context.
std::string describeGLDriver();

}  // namespace engine
