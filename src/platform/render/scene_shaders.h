#pragma once
// Private to render/: GLSL bodies (no #version line, see gl_program.h) of Renderer3D's passes.

namespace platform::shaders {

/// Lit, shadowed, fogged meshes; instanced (attributes as in gpu_mesh.h).
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
/// Depth-only pass into the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// The sky gradient on a full-screen triangle at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace platform::shaders
