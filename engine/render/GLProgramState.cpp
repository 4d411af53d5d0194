/*
 * Keeps named uniform values beside a program and sends them to GL when a batch is drawn. The
 * setters only record: plain values go through store into one float array, and apply later makes
 * the program current and uploads the whole map. The renderer also asks drawsLike whether two
 * states can share a batch, so what a setter records affects both the picture and the number of
 * draws.
 */
#include "engine/render/GLProgramState.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new GLProgramState();
    return autoreleased(state, state->init(program));
}

GLProgramState* GLProgramState::createWithGLProgramName(const std::string& name) {
    return create(GLProgramCache::getInstance()->getGLProgram(name));
}

GLProgramState::~GLProgramState() = default;

bool GLProgramState::init(GLProgram* program) {
    if (program == nullptr) {
        return false;
    }
    _program.reset(program);
    return true;
}

bool GLProgramState::drawsLike(const GLProgramState& other) const {
    if (this == &other) {
        return true;
    }
    // The sizes must agree before std::equal runs, since it takes the second range to be as long
    // as the first. Both maps are sorted by name, so equal sets line up pair by pair.
    if ((_program.get() != other._program.get() &&
         !_program->sharesBuildWith(*other._program.get())) ||
        _uniforms.size() != other._uniforms.size()) {
        return false;
    }
    return std::equal(_uniforms.begin(), _uniforms.end(), other._uniforms.begin(),
                      [](const auto& a, const auto& b) {
                          return a.first == b.first && a.second.kind == b.second.kind &&
                                 a.second.kind != Kind::CALLBACK &&
                                 a.second.values == b.second.values;
                      });
}

// `count` may be at most 9, the size of the values array. Storing under a name already used
// replaces its kind and drops its callback.
void GLProgramState::store(const std::string& name, Kind kind, const float* values, size_t count) {
    Uniform& uniform = _uniforms[name];
    uniform.kind = kind;
    uniform.callback = nullptr;
    std::copy(values, values + count, uniform.values.begin());
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    // The int travels as a float, exact up to 16777216 either way, and upload casts it back.
    float asFloat = static_cast<float>(value);
    store(name, Kind::INT, &asFloat, 1);
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    store(name, Kind::FLOAT, &value, 1);
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    float values[2] = {value.x, value.y};
    store(name, Kind::VEC2, values, 2);
}

void GLProgramState::setUniformVec3(const std::string& name, const std::array<float, 3>& value) {
    store(name, Kind::VEC3, value.data(), value.size());
}

void GLProgramState::setUniformVec4(const std::string& name, const std::array<float, 4>& value) {
    store(name, Kind::VEC4, value.data(), value.size());
}

void GLProgramState::setUniformMat3(const std::string& name, const std::array<float, 9>& rows) {
    store(name, Kind::MAT3, rows.data(), rows.size());
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    Uniform& uniform = _uniforms[name];
    uniform.kind = Kind::CALLBACK;
    uniform.callback = std::move(callback);
}

bool GLProgramState::apply() {
    if (!_program->use()) {
        return false;
    }
    // The sampler reads unit 0, where Renderer::drawBatch binds the texture. glUniform calls act
    // on the program in use, so use() has to come first.
    glUniform1i(_program->getUniformLocation("u_texture"), 0);
    for (const auto& entry : _uniforms) {
        // Looked up by name at each apply, so no location is carried over from an earlier build. A
        // name with a negative location is passed over, and its callback does not run.
        GLint location = _program->getUniformLocation(entry.first);
        if (location >= 0) {
            upload(location, entry.second);
        }
    }
    return true;
}

void GLProgramState::upload(GLint location, const Uniform& uniform) {
    const float* v = uniform.values.data();
    switch (uniform.kind) {
        case Kind::INT:
            glUniform1i(location, static_cast<GLint>(v[0]));
            break;
        case Kind::FLOAT:
            glUniform1f(location, v[0]);
            break;
        case Kind::VEC2:
            glUniform2f(location, v[0], v[1]);
            break;
        case Kind::VEC3:
            glUniform3f(location, v[0], v[1], v[2]);
            break;
        case Kind::VEC4:
            glUniform4f(location, v[0], v[1], v[2], v[3]);
            break;
        case Kind::MAT3:
            glUniformMatrix3fv(location, 1, GL_FALSE, v);
            break;
        case Kind::CALLBACK:
            uniform.callback(_program.get(), location);
            break;
    }
}

}  // namespace engine
