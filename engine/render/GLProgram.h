#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

// A vertex and a fragment shader linked into one program. Shaders are GLSL ES 1.00; under a
// desktop GL 2.1 context the same sources run with the precision words defined away, so a
// default-precision statement must sit inside `#ifdef GL_ES` (fragment shaders get a default
// of mediump float under GLES without asking).
//
// Every program sees the same inputs from the renderer:
//   attribute vec4 a_position (location 0) already in clip space, so a vertex shader needs no
//   matrix; attribute vec4 a_color (location 1, premultiplied); attribute vec2 a_texCoord
//   (location 2); uniform sampler2D u_texture (texture unit 0).
// The sources are kept, so the program is rebuilt after a lost context. Programs of the same
// sources share one GL program: building is paid once, and their drawing can batch.
class GLProgram : public Ref {
public:
    enum Attribute { kPosition = 0, kColor = 1, kTexCoord = 2 };

    // The engine's own shaders, for programs that want to replace only one half.
    static const char* const kPositionTextureColorVert;
    static const char* const kPositionTextureColorFrag;

    // Without a context the sources are only kept, and the first draw compiles them. With one
    // they are compiled now, and a failure logs the driver's message and returns null.
    static GLProgram* createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource);
    static GLProgram* createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile);
    ~GLProgram() override;

    // Makes the program current, building it first when needed; false when it cannot be built.
    bool use();
    // -1 when the program has no such uniform (or is not built).
    int getUniformLocation(const std::string& name);
    // For uniform callbacks, which run while the program is current. `rows` is row-major and
    // goes up untransposed, as GLProgramState::setUniformMat3 explains.
    void setUniformFloat(int location, float value);
    void setUniformMat3(int location, const std::array<float, 9>& rows);
    // What the driver said when building last failed.
    const std::string& getErrorLog() const { return _errorLog; }
    // Whether both are built, under the current context, into the same GL program.
    bool sharesBuildWith(const GLProgram& other) const;

private:
    GLProgram() = default;
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool build();
    unsigned compile(unsigned kind, const std::string& source);
    bool link();
    void destroyProgram();

    // One linked GL program and every GLProgram that uses it.
    struct Built;

    std::string _vertexSource;
    std::string _fragmentSource;
    std::string _errorLog;
    std::shared_ptr<Built> _built;
    unsigned _program = 0;
    unsigned _generation = 0;
    std::unordered_map<std::string, int> _uniformLocations;
};

}  // namespace engine
