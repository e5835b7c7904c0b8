#pragma once
// Private to render/: shader programs written once in the GLSL subset shared by GLSL 3.30 core and
// GLSL ES 3.00; the version line and precision defaults are prepended for the current context.

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/render_result.h"

namespace platform::gl {

/// A linked program and its uniform lookups.
class Program {
  public:
    /// Compiles and links `vertexBody` and `fragmentBody` (no #version line), both preceded by
    /// `defines` (lines such as "#define TEXTURED\n"); on failure the message names `label` and
    /// carries the driver's log.
    static Created<Program> build(std::string_view label, std::string_view vertexBody,
                                  std::string_view fragmentBody, std::string_view defines = {});

    /// Makes this the current program.
    void use() const;
    /// The location of uniform `name`; -1 if the linker dropped or never had it.
    GLint uniform(const char* name) const;

    /// Sets uniforms on the current program (must be this one); location -1 is ignored by GL.
    static void set(GLint location, int value);
    static void set(GLint location, float value);
    static void set(GLint location, glm::vec2 value);
    static void set(GLint location, glm::vec3 value);
    static void set(GLint location, glm::vec4 value);
    static void set(GLint location, const glm::mat4& value);

  private:
    ProgramName name_;
};

}  // namespace platform::gl
