/*
 * Generates and deletes GL objects one name at a time. The make functions hand the fresh name
 * straight to an owning wrapper, whose destructor or reset passes it back to the matching delete
 * function, so a GL context must be current at both ends.
 */
#include "platform/render/gl_objects.h"

namespace platform::gl {

void deleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void deleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void deleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void deleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void deleteProgram(GLuint name) {
    glDeleteProgram(name);
}

Buffer makeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}

VertexArray makeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}

TextureName makeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return TextureName(name);
}

Framebuffer makeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Framebuffer(name);
}

}  // namespace platform::gl
