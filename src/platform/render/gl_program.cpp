/*
 * Turns two shader bodies into a linked GL program and sets its uniforms. Program::build compiles
 * the vertex stage, then the fragment stage, links them and gives the name to an owning wrapper;
 * when a stage or the link fails, it deletes what it made and returns the driver's log in the
 * message. The static setters write to whichever program is current, so use() has to come before
 * them.
 */
#include "platform/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace platform::gl {
namespace {

// GLSL wants #version ahead of any other code, so this text precedes even the defines. The ES
// branch states precisions because GLSL ES 3.00 gives fragment shaders no default for float or
// sampler2DShadow.
std::string prelude() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating null, so 0 or 1 means no log. One zeroed byte is
    // kept even then, which makes text.data() a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns the compiled shader, or 0 with `error` set.
GLuint compile(GLenum stage, std::string_view defines, std::string_view body, std::string& error) {
    const std::string source = prelude() + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Created<Program> Program::build(std::string_view label, std::string_view vertexBody,
                                std::string_view fragmentBody, std::string_view defines) {
    std::string error;
    const GLuint vertex = compile(GL_VERTEX_SHADER, defines, vertexBody, error);
    // Skipped once the vertex stage has failed, so `error` keeps the text of that first failure.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error) : 0;
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        return Created<Program>::failure(std::string(label) + " program: " + error);
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return Created<Program>::failure(std::string(label) + " program: link: " + log);
    }
    auto result = std::make_unique<Program>();
    result->name_ = ProgramName(program);
    return Created<Program>{std::move(result), {}};
}

void Program::use() const {
    glUseProgram(name_.get());
}

GLint Program::uniform(const char* name) const {
    return glGetUniformLocation(name_.get(), name);
}

void Program::set(GLint location, int value) {
    glUniform1i(location, value);
}
void Program::set(GLint location, float value) {
    glUniform1f(location, value);
}
void Program::set(GLint location, glm::vec2 value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
void Program::set(GLint location, glm::vec3 value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void Program::set(GLint location, glm::vec4 value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
void Program::set(GLint location, const glm::mat4& value) {
    // glm stores matrices column by column as GL expects, hence no transpose.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform::gl
