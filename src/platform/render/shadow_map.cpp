#include "platform/render/shadow_map.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// The shadowed radius grows and shrinks in steps of this many metres.
constexpr float kRadiusStep = 2.0f;

glm::vec3 unproject(const glm::mat4& inverseViewProjection, glm::vec3 clip) {
    const glm::vec4 p = inverseViewProjection * glm::vec4(clip, 1.0f);
    return glm::vec3(p) / p.w;
}

}  // namespace

ShadowArea fitViewShadowArea(const glm::mat4& inverseViewProjection, glm::vec3 eye, float nearZ, float farZ,
                             float distance, float below) {
    const glm::vec3 ahead = unproject(inverseViewProjection, {0, 0, 1}) - unproject(inverseViewProjection, {0, 0, -1});
    glm::vec3 forward(ahead.x, 0.0f, ahead.z);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 right(-forward.z, 0.0f, forward.x);
    const float share = std::clamp((distance - nearZ) / std::max(farZ - nearZ, 1e-6f), 0.0f, 1.0f);
    const float bottom = eye.y - std::max(below, 0.0f);

    // The seen part of the slab between `bottom` and the eye, in a frame that turns with the
    // camera's heading: (right, up, forward) from the eye. Its corners are where the edges of
    // the view's slice (corner rays, near and far rims) cross into the slab.
    glm::vec3 corners[8];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 clip(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, -1.0f);
        corners[i] = unproject(inverseViewProjection, clip);
        corners[i + 4] = corners[i] + (unproject(inverseViewProjection, {clip.x, clip.y, 1.0f}) - corners[i]) * share;
    }
    constexpr int kEdges[12][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 1}, {1, 3}, {3, 2}, {2, 0},
                                   {4, 5}, {5, 7}, {7, 6}, {6, 4}};
    glm::vec3 low(0.0f), high(0.0f);
    std::vector<glm::vec3> points{glm::vec3(0.0f)};
    for (const auto& edge : kEdges) {
        const glm::vec3 start = corners[edge[0]], end = corners[edge[1]];
        // The part of start..end (s in 0..1) inside the slab.
        float s0 = 0.0f, s1 = 1.0f;
        const float rise = end.y - start.y;
        if (std::abs(rise) < 1e-6f) {
            if (start.y < bottom || start.y > eye.y) continue;
        } else {
            const float a = (bottom - start.y) / rise, b = (eye.y - start.y) / rise;
            s0 = std::max(s0, std::min(a, b));
            s1 = std::min(s1, std::max(a, b));
            if (s0 > s1) continue;
        }
        for (float s : {s0, s1}) {
            const glm::vec3 d = start + (end - start) * s - eye;
            points.push_back({glm::dot(d, right), d.y, glm::dot(d, forward)});
        }
    }
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 middle = (low + high) * 0.5f;
    float radius = 0.0f;
    for (const glm::vec3& p : points) radius = std::max(radius, glm::length(p - middle));
    ShadowArea area;
    area.centre = eye + right * middle.x + glm::vec3(0.0f, middle.y, 0.0f) + forward * middle.z;
    area.radius = std::max(std::ceil(radius / kRadiusStep), 1.0f) * kRadiusStep;
    return area;
}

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
