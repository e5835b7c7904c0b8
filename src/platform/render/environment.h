#pragma once
// Per-frame lighting and atmosphere for Renderer3D: one sun with a shadow map, hemisphere
// ambient, a sky gradient behind everything and distance fog that fades into the horizon colour.
// Colours are sRGB 0..1 as picked from a palette, and light works on them directly: a face
// lit by the sun at intensity I and the ambient at intensity A shows about albedo * (A + I).

#include <glm/vec3.hpp>

namespace platform {

/// The directional light.
struct SunLight {
    /// Direction the light travels (from the sun down to the ground); any length > 0.
    glm::vec3 direction{0.6f, -0.9f, -0.35f};
    /// Colour of the light.
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    /// Brightness multiplier, 0 (off) .. about 2. With the default ambient, 0.7 shows a face
    /// turned to the sun at about its own colour.
    float intensity = 0.7f;
};

/// Soft light from everywhere: surfaces facing up get `sky`, facing down `ground`, between a blend.
struct HemisphereAmbient {
    /// Light from above.
    glm::vec3 sky{0.72f, 0.80f, 0.92f};
    /// Light bounced from below.
    glm::vec3 ground{0.55f, 0.52f, 0.48f};
    /// Brightness multiplier, 0..2; also what fills shadows, so it keeps them from going black.
    float intensity = 0.6f;
};

/// The background: a vertical gradient with a glow around the sun.
struct SkyGradient {
    /// Colour straight up.
    glm::vec3 zenith{0.36f, 0.62f, 0.93f};
    /// Colour at the horizon; distant geometry fogs into it.
    glm::vec3 horizon{0.80f, 0.89f, 0.97f};
    /// Colour below the horizon (seen past the edge of the world).
    glm::vec3 below{0.66f, 0.70f, 0.74f};
    /// Strength of the glow around the sun, 0 (none) .. 1.
    float sunGlow = 0.35f;
};

/// Linear distance fog towards SkyGradient::horizon.
struct DistanceFog {
    /// Distance from the camera where fog starts, metres.
    float start = 50.0f;
    /// Distance where geometry is fully fogged, metres; <= start switches fog off.
    float end = 250.0f;
};

/// The sun's shadow map, fitted around the area that matters: what the camera sees nearby, or
/// a sphere given by the caller.
struct ShadowSettings {
    /// Shadows on or off.
    bool enabled = true;
    /// When > 0: the map covers what the camera sees up to this many metres away (between ground
    /// a little under the eye and the eye's height), and `focus` and `radius` are ignored. The fit
    /// turns with the camera without changing size, so shadows do not shimmer as it moves.
    float viewDistance = 0.0f;
    /// Centre of the shadowed area, world metres (used when viewDistance is 0).
    glm::vec3 focus{0.0f};
    /// Radius of the shadowed area, metres (> 0; used when viewDistance is 0); shadows fade out
    /// at its rim. Smaller is sharper.
    float radius = 30.0f;
    /// Shadow map side in texels, 256..4096 (rounded up to a power of two). 1024 over a 30 m
    /// radius gives 7 cm texels, cheap enough for a software rasteriser.
    int mapSize = 1024;
    /// Width of the shadow's soft edge, in shadow-map texels. Up to 1 costs one filtered
    /// lookup per pixel (and shows the texels as steps along the edge); more costs four.
    float softness = 2.0f;
    /// How dark a shadow is, 0 (invisible) .. 1 (only ambient light remains).
    float strength = 1.0f;
};

/// Everything Renderer3D needs besides the camera and the draws.
struct Environment {
    /// The directional light.
    SunLight sun;
    /// The fill light.
    HemisphereAmbient ambient;
    /// The background.
    SkyGradient sky;
    /// The haze over distance.
    DistanceFog fog;
    /// The sun's shadows.
    ShadowSettings shadow;
};

}  // namespace platform
