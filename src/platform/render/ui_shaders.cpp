#include "platform/render/ui_shaders.h"

namespace platform::shaders {

// Attributes (see Renderer2D::Vertex):
//   aShape  = half width, half height, corner radius (glyphs: texture units per pixel),
//             texel-to-pixel distance factor (glyphs only)
//   aKind   = -, -, outline width (glyphs), border width (shapes)
//   aShadow = shadow offset x, y (pixels), shadow blur, edge softness (0 = 1 px anti-aliasing)
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aFill;
layout(location = 4) in vec4 aFillBottom;
layout(location = 5) in vec4 aEdge;
layout(location = 6) in vec4 aShape;
layout(location = 7) in vec4 aKind;
layout(location = 8) in vec4 aShadow;
layout(location = 9) in vec4 aShadowColour;

uniform vec2 uViewport;

out vec2 vUv;
out vec2 vLocal;
out vec4 vFill;
out vec4 vFillBottom;
out vec4 vEdge;
out vec4 vShape;
out vec4 vKind;
out vec4 vShadow;
out vec4 vShadowColour;

void main() {
    vUv = aUv;
    vLocal = aLocal;
    vFill = aFill;
    vFillBottom = aFillBottom;
    vEdge = aEdge;
    vShape = aShape;
    vKind = aKind;
    vShadow = aShadow;
    vShadowColour = aShadowColour;
#ifdef SOLID
    // Edges on whole pixels leave nothing to the fragments but the gradient, which is linear.
    vFill = mix(aFill, aFillBottom, clamp(aLocal.y / max(2.0 * aShape.y, 1e-4) + 0.5, 0.0, 1.0));
#endif
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// One body, five programs: GLYPH (distance-field text), IMAGE (a picture in a rounded mask),
// FLAT (a box with square corners and neither border nor shadow: its edge and gradient only),
// SOLID (such a box on whole pixels: its colour and nothing else) or none of these (a rounded
// box with border, gradient and shadow).
const char* const kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vFill;
in vec4 vFillBottom;
in vec4 vEdge;
in vec4 vShape;
in vec4 vKind;
in vec4 vShadow;
in vec4 vShadowColour;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColour;

// Signed distance to a rounded box centred on the origin, pixels (negative inside).
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Coverage of a shape at signed distance `d`: a one-pixel ramp, or a soft one `softness` wide.
float coverage(float d, float softness) {
    return softness > 0.0 ? 1.0 - smoothstep(-softness, softness, d) : clamp(0.5 - d, 0.0, 1.0);
}

const float kEdge = 128.0 / 255.0;

void main() {
#if defined(SOLID)
    fragColour = vFill;
#elif defined(FLAT)
    // What the rounded box below comes to with no radius, border or shadow, for a fraction of
    // its work: a full-screen dim is as cheap as the fill itself.
    vec2 q = abs(vLocal) - vShape.xy;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    vec4 fill = mix(vFill, vFillBottom, clamp(vLocal.y / max(2.0 * vShape.y, 1e-4) + 0.5, 0.0, 1.0));
    fragColour = vec4(fill.rgb, fill.a * clamp(0.5 - d, 0.0, 1.0));
#else
#ifdef GLYPH
    float d = (kEdge - texture(uTexture, vUv).r) * vShape.w;
    vec4 fill = vFill;
    float shadowDistance = (kEdge - texture(uTexture, vUv - vShadow.xy * vShape.z).r) * vShape.w;
#else
    float d = roundedBox(vLocal, vShape.xy, vShape.z);
    vec4 fill = mix(vFill, vFillBottom, clamp(vLocal.y / max(2.0 * vShape.y, 1e-4) + 0.5, 0.0, 1.0));
#ifdef IMAGE
    fill *= texture(uTexture, vUv);
#endif
    float shadowDistance = roundedBox(vLocal - vShadow.xy, vShape.xy, vShape.z);
#endif
    // The body: fill inside the border (or the glyph), edge colour between that and the outline.
    // With neither border nor outline there is no edge colour to blend in (a picture's clear rim
    // stays clear).
    vec4 body = vKind.w + vKind.z > 0.0 ? mix(vEdge, fill, clamp(0.5 - (d + vKind.w), 0.0, 1.0)) : fill;
    body.a *= coverage(d - vKind.z, vShadow.w);

    // The shadow: the same shape moved by the offset and blurred, under the body.
    float shadow = vShadowColour.a * coverage(shadowDistance - vKind.z, vShadow.z);
    float alpha = body.a + shadow * (1.0 - body.a);
    vec3 rgb = (body.rgb * body.a + vShadowColour.rgb * shadow * (1.0 - body.a)) / max(alpha, 1e-5);
    fragColour = vec4(rgb, alpha);
#endif
}
)";

}  // namespace platform::shaders
