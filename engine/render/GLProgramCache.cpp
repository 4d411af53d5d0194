/*
 * Holds one reference to each named program, released when the entry is replaced or removed or the
 * cache is destroyed.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"

namespace engine {

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

// Runs on the first getInstance() call and compiles the sprite program right then if a context is
// ready. Should that fail, addGLProgram receives null and the name stays unknown.
GLProgramCache::GLProgramCache() {
    addGLProgram(GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                 GLProgram::kPositionTextureColorFrag),
                 kPositionTextureColor);
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : _programs) {
        entry.second->release();
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto found = _programs.find(name);
    return found != _programs.end() ? found->second : nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    auto found = _programs.find(name);
    if (found != _programs.end()) {
        found->second->release();
        _programs.erase(found);
    }
    if (program != nullptr) {
        program->retain();
        _programs.emplace(name, program);
    }
}

}  // namespace engine
