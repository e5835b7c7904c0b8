#pragma once
// The solids low-poly cars are made of: a side profile drawn once and pushed out across the car,
// narrowing towards the top as real bodies and cabins do, and the window panes that sit just
// proud of a cabin's faces.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace scenes {

/// A side profile: corners (z along the car, y up, metres) of a convex polygon in either order.
using Profile = std::vector<glm::vec2>;

/// Half the solid's width at the profile's lowest corner and at its highest, metres (> 0);
/// between them the width changes linearly with height.
struct Taper {
    float bottom = 1.0f;
    float top = 1.0f;
};

/// The profile pushed out to both sides by `taper`: two side faces and one face per profile edge,
/// flat-shaded, facing out. A profile of fewer than three corners gives an empty mesh.
platform::MeshData makeProfileSolid(const Profile& profile, Taper taper);

/// The glass of a cabin made by makeProfileSolid(profile, taper): on each side the part of the
/// side face above `beltY` split into `panes` (1..6) windows along the car, and the windscreen and
/// rear window on the profile's edges that face forward and back (their outward normal within 70
/// degrees of +z or -z), each inset from its face's rim by `rim` metres and lifted 1 cm off it.
platform::MeshData makeCabinGlass(const Profile& profile, Taper taper, float beltY, int panes, float rim);

}  // namespace scenes
