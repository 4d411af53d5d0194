#pragma once

#include <string>

#include "engine/base/NamedCache.h"

namespace engine {

class GLProgram;

// Programs shared by name. The engine's own sprite program is always there under
// kPositionTextureColor; games add theirs (built once, used by many sprites).
class GLProgramCache {
public:
    static constexpr const char* kPositionTextureColor = "position_texture_color";

    static GLProgramCache* getInstance();
    ~GLProgramCache();
    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

    // Null for an unknown name.
    GLProgram* getGLProgram(const std::string& name) const;
    // Replaces whatever was stored under the name; null removes it.
    void addGLProgram(GLProgram* program, const std::string& name);
    // Only the engine's own program is left, as at start-up.
    void reset();

private:
    GLProgramCache();
    void addEngineProgram();

    NamedCache<GLProgram> _programs;
};

}  // namespace engine
