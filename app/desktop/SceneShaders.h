#pragma once
// The scene's shader sources, written once for GLSL 3.30 and GLSL ES 3.00 (the version line is
// put in when they are compiled). One vertex stage reads the mesh and the per-instance data;
// each kind of surface has its own small fragment stage, so a pixel runs only the work its
// surface needs (a software rasteriser runs every branch of a shader, taken or not).
namespace app::scene_shaders {

/// Mesh position and normal, instance model and normal matrices, colour and emissive.
extern const char* const kVertex;
// The bodies below have no version line: the #defines that pick their variant go before them
// (POINT_LIGHTS where the frame has any, SCENERY, GROUND_PATTERN for the ground's pattern).

/// The light uniforms and LightAt(n, world): sky light, the sun wrapped round and the point
/// lights on a surface facing n. It goes between the #defines and each lit body below.
extern const char* const kLighting;
/// Food and props: sky light, the sun wrapped round, point lights, a soft sheen, fog.
extern const char* const kLitBody;
/// Food small on screen, lit and fogged at its vertices: the same light, a pixel's worth of
/// work. With SCENERY (the props and the table or lawn around the ground, whose faces are
/// flat and large) the fog is worked out at every pixel.
extern const char* const kLitVertexBody;
extern const char* const kLitVertexFragmentBody;
/// The ground, lit and fogged at its vertices (it is a fine grid, and flat).
extern const char* const kGroundVertexBody;
/// The ground's pattern, the only work done per pixel on the largest surface of the frame.
extern const char* const kGroundBody;
/// Unlit colour: stencil marks, rims, the holes' floors.
extern const char* const kFlat;
/// A soft round shadow fading to its edge.
extern const char* const kShadow;
/// The inside wall of a hole: lit near the rim, darker towards the bottom.
extern const char* const kHoleWall;

}  // namespace app::scene_shaders
