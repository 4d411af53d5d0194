#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"

namespace engine {

class GLProgram;

// A program with the uniform values one drawable wants. Values are kept by name and sent
// before every draw that uses this state, so they survive a rebuilt program; callbacks run at
// the same moment, for values that change every frame.
class GLProgramState : public Ref {
public:
    using UniformCallback = std::function<void(GLProgram*, int location)>;

    static GLProgramState* create(GLProgram* program);
    // A state of the cached program with that name; null for an unknown name.
    static GLProgramState* createWithGLProgramName(const std::string& name);
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const std::array<float, 3>& value);
    void setUniformVec4(const std::string& name, const std::array<float, 4>& value);
    // `rows` is row-major and goes to GL untransposed (GLES 2 allows nothing else), so the
    // shader's column i holds row i: `v * m` in GLSL is the matrix as written times v.
    void setUniformMat3(const std::string& name, const std::array<float, 9>& rows);
    void setUniformCallback(const std::string& name, UniformCallback callback);

    // Makes the program current with every uniform set; false when it cannot be built.
    bool apply();
    // Whether drawing with `other` looks the same as with this: one GL program (the same
    // program or one of the same sources) and the same uniform values. A callback's values
    // are not known before it runs, so a state with one draws only like itself.
    bool drawsLike(const GLProgramState& other) const;

private:
    enum class Kind { INT, FLOAT, VEC2, VEC3, VEC4, MAT3, CALLBACK };
    struct Uniform {
        Kind kind = Kind::FLOAT;
        std::array<float, 9> values{};
        UniformCallback callback;
    };

    GLProgramState() = default;
    bool init(GLProgram* program);
    void store(const std::string& name, Kind kind, const float* values, size_t count);
    void upload(int location, const Uniform& uniform);

    Retained<GLProgram> _program;
    std::map<std::string, Uniform> _uniforms;
};

}  // namespace engine
