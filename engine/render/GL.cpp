/*
 * Holds the GL function pointers and two pieces of global state: the flavour, which says whether
 * GL can be called, and the generation, which tells contexts apart. loadGLFunctions() fills every
 * pointer or leaves them all null; unloadGLFunctions() clears pointers and flavour but not the
 * generation, so the next context gets a new number.
 */
#include "engine/render/GL.h"

#include "engine/base/Log.h"

namespace engine {

#define KORVANE_DEFINE_GL_FUNCTION(type, name) type name = nullptr;
KORVANE_GL_FUNCTIONS(KORVANE_DEFINE_GL_FUNCTION)
#undef KORVANE_DEFINE_GL_FUNCTION

namespace {
GLFlavour currentFlavour = GLFlavour::NONE;
unsigned generation = 0;
}  // namespace

bool loadGLFunctions(void* (*lookup)(const char*), GLFlavour flavour) {
    // The lookups go on after a miss, so that the log names every absent function.
    bool complete = true;
#define KORVANE_LOAD_GL_FUNCTION(type, name)             \
    name = reinterpret_cast<type>(lookup(#name));        \
    if (name == nullptr) {                               \
        logError("GL: the context offers no %s", #name); \
        complete = false;                                \
    }
    KORVANE_GL_FUNCTIONS(KORVANE_LOAD_GL_FUNCTION)
#undef KORVANE_LOAD_GL_FUNCTION
    if (!complete) {
        unloadGLFunctions();
        return false;
    }
    currentFlavour = flavour;
    // The first context gets 1, so an object whose generation is still 0 counts as not built.
    ++generation;
    return true;
}

void unloadGLFunctions() {
#define KORVANE_RESET_GL_FUNCTION(type, name) name = nullptr;
    KORVANE_GL_FUNCTIONS(KORVANE_RESET_GL_FUNCTION)
#undef KORVANE_RESET_GL_FUNCTION
    currentFlavour = GLFlavour::NONE;
}

bool isGLReady() {
    return currentFlavour != GLFlavour::NONE;
}

GLFlavour getGLFlavour() {
    return currentFlavour;
}

unsigned getGLGeneration() {
    return generation;
}

std::string describeGLDriver() {
    if (!isGLReady()) {
        return std::string();
    }
    auto text = [](GLenum name) {
        const auto* chars = reinterpret_cast<const char*>(glGetString(name));
        return std::string(chars != nullptr ? chars : "?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace engine
