#pragma once
// Private to render/: owning wrappers for GL object names, so every buffer, vertex array, texture,
// framebuffer and program is deleted exactly once, and moved rather than copied.

#include <epoxy/gl.h>

#include <utility>

namespace platform::gl {

/// Deletes one GL name of a kind with `Delete(name)` when destroyed; 0 = no object.
template <void (*Delete)(GLuint)>
class Name {
  public:
    /// Owns nothing.
    Name() = default;
    /// Takes ownership of `name` (0 = nothing).
    explicit Name(GLuint name) : name_(name) {}
    ~Name() { reset(); }
    Name(Name&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    /// The GL name; 0 when empty.
    GLuint get() const { return name_; }
    /// Deletes the object now (no-op when empty).
    void reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

  private:
    GLuint name_ = 0;
};

void deleteBuffer(GLuint name);
void deleteVertexArray(GLuint name);
void deleteTexture(GLuint name);
void deleteFramebuffer(GLuint name);
void deleteProgram(GLuint name);

using Buffer = Name<deleteBuffer>;
using VertexArray = Name<deleteVertexArray>;
using TextureName = Name<deleteTexture>;
using Framebuffer = Name<deleteFramebuffer>;
using ProgramName = Name<deleteProgram>;

/// A new buffer object.
Buffer makeBuffer();
/// A new vertex array object.
VertexArray makeVertexArray();
/// A new texture object.
TextureName makeTexture();
/// A new framebuffer object.
Framebuffer makeFramebuffer();

}  // namespace platform::gl
