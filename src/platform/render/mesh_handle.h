#pragma once
// A reference to a mesh uploaded into a Renderer3D. Handles are generation-checked: once the mesh
// is removed, old copies of its handle are recognised as stale and drawing them does nothing.

#include <cstdint>

namespace platform {

/// Names one uploaded mesh; the default value names none.
struct MeshHandle {
    /// Slot in the renderer's mesh table.
    std::uint32_t slot = 0;
    /// Generation of that slot when the handle was issued; 0 = no mesh.
    std::uint32_t generation = 0;

    /// True for the default "no mesh" value.
    bool empty() const { return generation == 0; }
    /// Same slot and generation.
    friend bool operator==(MeshHandle, MeshHandle) = default;
};

}  // namespace platform
