#pragma once
// The paints of cars 1 to 4, in swatch order. The garage's swatch bar and the play scene's swatch
// list are both made from this one list, so a stored swatch number means the same paint in both.

#include <array>

#include <glm/vec4.hpp>

namespace kit {

/// Swatch n is kPaints[n] (sRGB 0..1). Swatch 0, every car's paint until one is chosen, is the
/// catalogue's red of car 1.
inline constexpr std::array<glm::vec4, 8> kPaints = {{
    {0.88f, 0.20f, 0.18f, 1},  // red
    {1.00f, 0.52f, 0.10f, 1},  // orange
    {0.98f, 0.80f, 0.16f, 1},  // sun yellow
    {0.36f, 0.78f, 0.22f, 1},  // lime
    {0.20f, 0.40f, 0.85f, 1},  // blue
    {0.56f, 0.30f, 0.82f, 1},  // purple
    {0.94f, 0.94f, 0.92f, 1},  // white
    {0.20f, 0.21f, 0.24f, 1},  // graphite
}};

}  // namespace kit
