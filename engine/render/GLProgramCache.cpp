/*
 * Keeps programs by name in one cache that adds the engine's own program when first asked for.
 * reset() drops the others but carries that one over as the same object.
 */
#include "engine/render/GLProgramCache.h"
#include "engine/base/Retained.h"

#include "engine/render/GLProgram.h"

namespace engine {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

GLProgramCache::GLProgramCache() {
    // Works before a context exists too, as the program then only keeps its sources.
    addEngineProgram();
}

void GLProgramCache::reset() {
    // Kept through the clearing, so that every state that draws with it stays valid.
    const Retained<GLProgram> engineProgram(_programs.get(kPositionTextureColor));
    // The local Retained keeps the program alive while the map lets go of it.
    _programs.clear();
    if (engineProgram) {
        _programs.set(kPositionTextureColor, engineProgram.get());
    } else {
        // With none to carry over, creation is tried anew.
        addEngineProgram();
    }
}

void GLProgramCache::addEngineProgram() {
    addGLProgram(GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                 GLProgram::kPositionTextureColorFrag),
                 kPositionTextureColor);
}

GLProgramCache::~GLProgramCache() = default;

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    return _programs.get(name);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    _programs.set(name, program);
}

}  // namespace engine
