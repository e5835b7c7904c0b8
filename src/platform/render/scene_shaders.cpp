/*
 * Supplies the GLSL for three passes: casters drawn into the sun's depth map, lit meshes that read
 * that map back, and the sky. The scene's vertex stage splits light into an ambient part and a
 * sunlit part, so the fragment stage can dim only the latter by shadow before texture and fog go
 * on. SHADOWS and TEXTURED add matching outputs and inputs, so both scene stages must be compiled
 * with the same defines; SOFT_SHADOWS matters to the fragment stage alone. The depth and scene
 * stages must get the same light matrix, or lookups land on the wrong texels.
 */
#include "platform/render/scene_shaders.h"

namespace platform::shaders {

// Lighting is worked out per vertex: the meshes are flat-shaded low-poly, where the sun and
// the ambient light are the same at every point of a face, and a software rasteriser pays for
// every instruction in the fragment shader. Per pixel remain only what varies inside a face:
// the shadow, the fog and the texture. Colours are used as picked (display space), as most
// mobile games do; a face turned full to the sun shows about its own colour.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uSunToward;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif

out vec3 vAmbient;
out vec3 vSunlit;
out float vAlpha;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec4 colour = aColour * aTint;
    float sun = max(dot(n, uSunToward), 0.0);
    // A faint highlight (Blinn, exponent 32 by squaring) so paint looks like paint.
    float h = max(dot(n, normalize(normalize(uCameraPosition - world.xyz) + uSunToward)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    vAmbient = colour.rgb * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vSunlit = uSunColour * (sun * (colour.rgb + h * 0.12));
    vAlpha = colour.a;
#ifdef SHADOWS
    // Look the shadow up a little off the surface, further where the light grazes it: no acne.
    vec4 light = uLightViewProjection * vec4(world.xyz + n * (uNormalOffset * (1.5 - sun)), 1.0);
    vShadow = light.xyz * 0.5 + 0.5;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The rim fade starts at 0.8 of the way from the map's middle to its edge: 0.8 gives 0, 0.9 gives
// 0.5 and 1.0 gives full sun, which also covers points past the map's far depth. With near 0.3 and
// far 1000, a depth value of 0 turns back into 300 / 1000 = 0.3 m and 1 into 300 / 0.3 = 1000 m.
// Fog is mixed in after the texture so that the albedo does not tint it, and alpha comes from the
// vertex stage, not from the texture.
const char* const kSceneFragment = R"(
in vec3 vAmbient;
in vec3 vSunlit;
in float vAlpha;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uAlbedo;
#endif
uniform vec3 uFogColour;
uniform vec2 uFog;
uniform vec3 uViewDepth;

layout(location = 0) out vec4 fragColour;

#ifdef SHADOWS
// 1 = in full sun, lower in shadow; uShadow = (strength, texel size, softness in texels, -).
float sunVisibility() {
#ifdef SOFT_SHADOWS
    // Four bilinear compares on a square: a smooth filter `softness` texels wide. All four are
    // always read: a software rasteriser runs both sides of a branch, so stopping early where
    // two corners agree cost more than the reads it saved.
    float spread = uShadow.y * uShadow.z * 0.5;
    float lit = textureLod(uShadowMap, vec3(vShadow.xy - vec2(spread), vShadow.z), 0.0);
    lit += textureLod(uShadowMap, vec3(vShadow.xy + vec2(spread), vShadow.z), 0.0);
    lit += textureLod(uShadowMap, vec3(vShadow.xy + vec2(spread, -spread), vShadow.z), 0.0);
    lit += textureLod(uShadowMap, vec3(vShadow.xy + vec2(-spread, spread), vShadow.z), 0.0);
    lit *= 0.25;
#else
    // One bilinear compare: edges one texel soft, at a quarter of the cost.
    float lit = textureLod(uShadowMap, vShadow, 0.0);
#endif
    // Outside the map there is no shadow; towards its rim the shadow fades so it has no edge.
    vec2 rimDistance = abs(vShadow.xy * 2.0 - 1.0);
    float rim = max(max(rimDistance.x, rimDistance.y), vShadow.z);
    float fade = clamp(rim * 5.0 - 4.0, 0.0, 1.0);
    return mix(mix(1.0, lit, uShadow.x), 1.0, fade);
}
#endif

void main() {
    vec3 colour = vAmbient;
#ifdef SHADOWS
    colour += vSunlit * sunVisibility();
#else
    colour += vSunlit;
#endif
#ifdef TEXTURED
    colour *= texture(uAlbedo, vUv).rgb;
#endif
    // Fog by view depth, recovered from the depth value: uFog = (start, 1 / span or 0 for none),
    // uViewDepth = (near * far, far, far - near).
    float depth = uViewDepth.x / (uViewDepth.y - gl_FragCoord.z * uViewDepth.z);
    colour = mix(colour, uFogColour, clamp((depth - uFog.x) * uFog.y, 0.0, 1.0));
    fragColour = vec4(colour, vAlpha);
}
)";

// Locations 0 and 4 must stay equal to those in the scene's vertex stage, as both passes read the
// same mesh and instance layouts; the mat4 takes up locations 4 to 7.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

// The empty body is enough because the rasteriser writes depth by itself and the shadow
// framebuffer has no colour attachment. Alpha plays no part here, so a see-through caster would
// throw a solid shadow.
const char* const kDepthFragment = R"(
void main() {}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so the draw needs exactly
// three vertices. With z equal to w the depth comes out as 1.0, which a GL_LESS test would reject
// against a buffer cleared to 1.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    // Three vertices covering the screen, no buffers needed.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // Eye-to-far-plane vector, scaled by w: linear across the screen, so it interpolates exactly.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz - uCameraPosition * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunToward;
uniform vec3 uGlow;
layout(location = 0) out vec4 fragColour;

void main() {
    vec3 dir = normalize(vRay);
    vec3 colour = mix(uHorizon, dir.y >= 0.0 ? uZenith : uBelow, sqrt(abs(dir.y)));
    // A wide soft halo (power 6) and a small bright core (power 256) around the sun.
    float s = max(dot(dir, uSunToward), 0.0);
    float s2 = s * s;
    float s8 = s2 * s2;
    s8 *= s8;
    float s256 = s8 * s8;
    s256 *= s256;
    s256 *= s256;
    s256 *= s256;
    s256 *= s256;
    colour += uGlow * (s2 * s2 * s2 * 0.35 + s256);
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace platform::shaders
