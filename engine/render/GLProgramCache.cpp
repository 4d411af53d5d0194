#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"

namespace engine {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

GLProgramCache::GLProgramCache() {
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
