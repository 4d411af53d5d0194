#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"

namespace engine {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

GLProgramCache::GLProgramCache() {
    addEngineProgram();
}

void GLProgramCache::reset() {
    GLProgram* engineProgram = _programs.get(kPositionTextureColor);
    if (engineProgram != nullptr) {
        engineProgram->retain();
    }
    _programs.clear();
    if (engineProgram != nullptr) {
        _programs.set(kPositionTextureColor, engineProgram);
        engineProgram->release();
    } else {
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
