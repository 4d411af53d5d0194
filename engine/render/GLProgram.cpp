/*
 * Compiles, links and shares GL programs. Creation keeps the sources and builds at once if a
 * context is ready; otherwise use() builds on the first draw, and again whenever the generation
 * has moved on. build() looks the full sources up in the map of Built objects and calls link()
 * only when no program of the current generation is there, so equal sources end up with one GL
 * program. Each GLProgram copies that program's name and holds a share of the Built that owns it.
 */
#include "engine/render/GLProgram.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GL.h"

namespace engine {

// The position goes through unchanged, because the renderer hands over clip-space vertices.
const char* const GLProgram::kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kPositionTextureColorFrag = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

namespace {

// Text put before every source. Desktop GLSL 1.20 needs its #version first and does not know the
// precision words, so they become empty macros; GLES fragment shaders have no default float
// precision and get one here.
std::string prelude(GLenum kind) {
    if (getGLFlavour() == GLFlavour::DESKTOP_GL21) {
        return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    }
    return kind == GL_FRAGMENT_SHADER ? "precision mediump float;\n" : "";
}

// Shaders and programs keep their logs the same way, behind different entry points.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getValue,
                    PFNGLGETSHADERINFOLOGPROC getLog) {
    // The length GL reports includes the closing zero. An empty log reports 0, and the one-byte
    // buffer then still yields a valid empty string.
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

}  // namespace

struct GLProgram::Built {
    using Key = std::pair<std::string, std::string>;

    GLuint program = 0;
    unsigned generation = 0;

    ~Built() {
        // After a context loss the number may name another program, so only a program of the
        // living context is deleted.
        if (isGLReady() && generation == getGLGeneration()) {
            glDeleteProgram(program);
        }
    }

    // The programs built under the current context, by their full sources. They stay while
    // the context lives: a game has a handful of sources, and a wreck's grey program, made
    // anew for every wreck, would otherwise be compiled again whenever the last one went.
    static std::map<Key, std::shared_ptr<Built>>& all() {
        static std::map<Key, std::shared_ptr<Built>> built;
        return built;
    }
};

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource) {
    auto* program = new GLProgram();
    return autoreleased(program, program->initWithSources(vertexSource, fragmentSource));
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string vertexSource = files->getStringFromFile(vertexFile);
    std::string fragmentSource = files->getStringFromFile(fragmentFile);
    // An empty file counts as unreadable, since no shader can be built from it.
    if (vertexSource.empty() || fragmentSource.empty()) {
        logError("GLProgram: cannot read %s or %s", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createWithByteArrays(vertexSource, fragmentSource);
}

GLProgram::~GLProgram() {
    destroyProgram();
}

bool GLProgram::initWithSources(const std::string& vertexSource,
                                const std::string& fragmentSource) {
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // Without a context this succeeds untested, and errors in the sources show up only at the
    // first use().
    return !isGLReady() || build();
}

bool GLProgram::use() {
    if (!isGLReady()) {
        return false;
    }
    // A failed build also records the generation, so a broken program is tried once per context
    // rather than compiled and logged again on every draw.
    if (_generation != getGLGeneration()) {
        build();
    }
    if (_program == 0) {
        return false;
    }
    glUseProgram(_program);
    return true;
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    if (_program == 0 || _generation != getGLGeneration()) {
        // GL silently ignores a uniform set at location -1, so callers may pass it on.
        return -1;
    }
    auto found = _uniformLocations.find(name);
    if (found != _uniformLocations.end()) {
        return found->second;
    }
    GLint location = glGetUniformLocation(_program, name.c_str());
    // A -1 is remembered too, which spares asking the driver again for a uniform the shader lacks.
    _uniformLocations.emplace(name, location);
    return location;
}

void GLProgram::setUniformFloat(GLint location, float value) {
    glUniform1f(location, value);
}

void GLProgram::setUniformMat3(GLint location, const std::array<float, 9>& rows) {
    // GLES 2 accepts only GL_FALSE here, so the shader sees each row of the array as a column of
    // its mat3.
    glUniformMatrix3fv(location, 1, GL_FALSE, rows.data());
}

bool GLProgram::build() {
    // Drops the old share and the uniform locations first, as locations hold only for the program
    // they were asked from.
    destroyProgram();
    _generation = getGLGeneration();
    _errorLog.clear();
    const Built::Key key(prelude(GL_VERTEX_SHADER) + _vertexSource,
                         prelude(GL_FRAGMENT_SHADER) + _fragmentSource);
    // The reference is to the map's own slot, so filling it below publishes the program to later
    // builds. A failed link leaves the slot empty or outdated, and the next program with these
    // sources tries again.
    std::shared_ptr<Built>& shared = Built::all()[key];
    if (shared == nullptr || shared->generation != _generation) {
        if (!link()) {
            return false;
        }
        shared = std::make_shared<Built>();
        shared->program = _program;
        shared->generation = _generation;
    }
    _built = shared;
    _program = shared->program;
    return true;
}

bool GLProgram::link() {
    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource);
    GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // Locations must be bound before linking, as they take effect only then; the renderer relies
    // on these fixed numbers.
    glBindAttribLocation(_program, kPosition, "a_position");
    glBindAttribLocation(_program, kColor, "a_color");
    glBindAttribLocation(_program, kTexCoord, "a_texCoord");
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion and go together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        _errorLog = infoLog(_program, glGetProgramiv, glGetProgramInfoLog);
        logError("GLProgram: cannot link: %s", _errorLog.c_str());
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

bool GLProgram::sharesBuildWith(const GLProgram& other) const {
    // Two programs that both failed hold null, which must not count as sharing.
    return _built != nullptr && _built == other._built && _generation == getGLGeneration();
}

GLuint GLProgram::compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    std::string full = prelude(kind) + source;
    const GLchar* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        _errorLog = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        logError("GLProgram: cannot compile the %s shader: %s",
                 kind == GL_VERTEX_SHADER ? "vertex" : "fragment", _errorLog.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void GLProgram::destroyProgram() {
    // The GL program stays for others of the same sources.
    _built.reset();
    _program = 0;
    _uniformLocations.clear();
}

}  // namespace engine
