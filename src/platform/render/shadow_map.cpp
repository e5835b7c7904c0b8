#include "platform/render/shadow_map.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace platform {

glm::mat4 fitSunShadow(glm::vec3 direction, glm::vec3 focus, float radius, int mapSize, float reach) {
    const float length = glm::length(direction);
    const glm::vec3 dir = length > 1e-6f ? direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
    const float asked = std::max(radius, 0.01f);
    const float step = asked * 0.25f;
    const glm::vec3 centre = glm::round(focus / step) * step;
    // The rounded centre is at most half a step from the focus along each axis.
    const float r = asked + step * 0.87f;
    // Straight up would make the usual up vector parallel to the view.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const float back = r + std::max(reach, 0.0f);
    const glm::mat4 view = glm::lookAt(centre - dir * back, centre, up);
    glm::mat4 projection = glm::ortho(-r, r, -r, r, 0.0f, back + r);

    // Move the projection by under a texel so that the world origin lands on a texel corner:
    // the same world point then always falls on the same texel grid, even as the sun turns.
    const float half = static_cast<float>(std::max(mapSize, 1)) * 0.5f;
    const glm::vec4 origin = projection * view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 texels = glm::vec2(origin) * half;
    const glm::vec2 shift = (glm::round(texels) - texels) / half;
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    return projection * view;
}

RenderStatus ShadowMap::resize(int size) {
    if (size == size_) return {};
    texture_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering on a compared depth texture gives 2x2 percentage-closer filtering for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    framebuffer_ = gl::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        texture_.reset();
        framebuffer_.reset();
        size_ = 0;
        return RenderStatus::failure("shadow map of " + std::to_string(size) +
                                     " texels is not supported (status " + std::to_string(status) + ")");
    }
    size_ = size;
    return {};
}

void ShadowMap::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
