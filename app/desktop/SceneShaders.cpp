/*
 * Holds the scene's GLSL as text that SceneRenderer::Init puts together and builds. The sources
 * that open with a version line are complete; the others get that line and their #defines in
 * front, and those that call LightAt also need kLighting pasted before them. A vertex source and
 * its fragment source meet through the names and types of their in and out variables, so a change
 * on one side needs the same change on the other.
 */
#include "app/desktop/SceneShaders.h"

namespace app::scene_shaders {

// The matrices take one location per column, a_model 2 to 5 and a_normalMatrix 6 to 8, which is
// why the colour comes at 9. These numbers are repeated in the other vertex sources, and all of
// them draw from the same instance buffer. v_local is the position before a_model, so kShadow and
// kHoleWall can measure in mesh units whatever the instance's scale.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
layout(location = 10) in vec3 a_emissive;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec4 v_color;
out vec3 v_emissive;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = a_normalMatrix * a_normal;
  v_local = a_position;
  v_color = a_color;
  v_emissive = a_emissive;
  gl_Position = u_viewProj * world;
}
)";

// LightAt expects a unit normal. The sun wraps past the edge of its shade: a face side-on to it
// still gets 0.35 / 1.35, about 0.26, and the light reaches 0 at a dot product of -0.35. A point
// light at half its range fades to 0.5 squared, a quarter. The arrays hold four lights, so the
// frame's count must not exceed that; Program::Begin replaces a range of zero or less with 1,
// which keeps the division valid.
const char* const kLighting = R"(
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec3 u_pointPos[4];
uniform vec3 u_pointColor[4];
uniform float u_pointRange[4];
vec3 LightAt(vec3 n, vec3 world) {
  float wrap = clamp((dot(n, -u_lightDir) + 0.35) / 1.35, 0.0, 1.0);
  vec3 light = u_ambient * mix(0.8, 1.05, n.y * 0.5 + 0.5) + u_lightColor * wrap * 0.58;
#ifdef POINT_LIGHTS
  // Only built in when the frame has point lights: a loop costs even when it runs no times.
  for (int i = 0; i < u_pointCount; ++i) {
    vec3 toLight = u_pointPos[i] - world;
    float d = length(toLight);
    float fade = clamp(1.0 - d / u_pointRange[i], 0.0, 1.0);
    light += u_pointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fade * fade * 0.65;
  }
#endif
  return light;
}
)";

// The normal is normalized again because interpolation between vertices shortens it. Four
// squarings raise glance to the 16th power without a pow call, so 0.9 falls to about 0.19 and the
// sheen stays small. Fog is squared to come in slowly: with the 45 and 160 set in Begin, a pixel
// 102.5 away is halfway along the ramp but only a quarter fogged.
const char* const kLitBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_emissive;
out vec4 o_color;
uniform vec3 u_camera;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
void main() {
  vec3 n = normalize(v_normal);
  vec3 toEye = u_camera - v_world;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 light = LightAt(n, v_world);
  // A soft sheen where the sun glances off and a faint light rim on the outline: round food
  // reads round. Both fade on dark colours, which stay deep.
  float glance = max(dot(n, normalize(v - u_lightDir)), 0.0);
  glance *= glance;
  glance *= glance;
  glance *= glance;
  glance *= glance;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float shine = max(max(v_color.r, v_color.g), v_color.b);
  vec3 color = v_color.rgb * light + v_emissive + shine * (u_lightColor * glance * 0.16 + edge * edge * edge * 0.1);
  float fog = clamp((dist - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(color, u_fogColor, fog * fog), v_color.a);
}
)";

// Outside SCENERY this repeats kLitBody's sheen, rim and fog formulas at the vertices. Keep the
// two in step, or an object changes its look when it passes from the finest level of detail to a
// coarser one. SCENERY also decides which variable is handed on, v_world or v_fog, so both stages
// must be built with the same #defines.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
layout(location = 10) in vec3 a_emissive;
uniform mat4 u_viewProj;
uniform vec3 u_camera;
uniform vec2 u_fog;
out vec4 v_shade;  // lit colour, alpha
#ifdef SCENERY
out vec3 v_world;
#else
out float v_fog;
#endif
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  vec3 n = normalize(a_normalMatrix * a_normal);
  vec3 toEye = u_camera - world.xyz;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 light = LightAt(n, world.xyz);
#ifdef SCENERY
  // No sheen: on faces as large as a table's, what the eye sees at the far-off corners says
  // nothing of the pixels between them.
  vec3 color = a_color.rgb * light + a_emissive;
#else
  float glance = max(dot(n, normalize(v - u_lightDir)), 0.0);
  glance *= glance;
  glance *= glance;
  glance *= glance;
  glance *= glance;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float shine = max(max(a_color.r, a_color.g), a_color.b);
  vec3 color = a_color.rgb * light + a_emissive + shine * (u_lightColor * glance * 0.16 + edge * edge * edge * 0.1);
#endif
  v_shade = vec4(color, a_color.a);
#ifdef SCENERY
  v_world = world.xyz;
#else
  float fog = clamp((dist - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  v_fog = fog * fog;
#endif
  gl_Position = u_viewProj * world;
}
)";

// The light arrives finished in v_shade, so this needs no kLighting. v_fog is already squared and
// is mixed in as it is, while the scenery branch squares its own. Fog taken from the corners would
// fail on a large face: with all corners 160 away, its middle would be fully fogged even right by
// the camera.
const char* const kLitVertexFragmentBody = R"(
in vec4 v_shade;
out vec4 o_color;
uniform vec3 u_fogColor;
#ifdef SCENERY
// Scenery reaches far beyond its vertices' fog: it is fogged at every pixel.
in vec3 v_world;
uniform vec3 u_camera;
uniform vec2 u_fog;
void main() {
  float fog = clamp((length(v_world - u_camera) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(v_shade.rgb, u_fogColor, fog * fog), v_shade.a);
}
#else
in float v_fog;
void main() { o_color = vec4(mix(v_shade.rgb, u_fogColor, v_fog), v_shade.a); }
#endif
)";

// The pattern is laid out in world x and z, so it neither stretches with the instance nor moves
// with the camera; u_patternSize must not be zero. The 0.25 floor on facing limits a pixel's
// stretch at grazing angles to a factor of 2, and the added 1e-4 keeps v_pixel above zero for
// kGroundBody's divisions. Colour and light travel separately because the pattern is applied
// before the lighting.
const char* const kGroundVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_camera;
uniform vec2 u_fog;
uniform float u_patternSize;
uniform float u_pixelAngle;  // a pixel's height at unit distance
out vec2 v_q;
out float v_pixel;
out vec3 v_color;
out vec3 v_light;
out float v_fog;
out float v_top;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  vec3 n = normalize(a_normalMatrix * a_normal);
  vec3 light = LightAt(n, world.xyz);
  vec3 toEye = u_camera - world.xyz;
  float dist = length(toEye);
  float fog = clamp((dist - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  v_q = world.xz / u_patternSize;
  // A pixel's footprint on the ground, longer where the eye looks along it.
  float facing = max(abs(dot(n, toEye)) / max(dist, 1e-4), 0.25);
  v_pixel = dist * u_pixelAngle / (u_patternSize * sqrt(facing)) + 1e-4;
  v_color = a_color.rgb;
  v_light = light;
  v_fog = fog * fog;
  v_top = step(0.5, n.y);
  gl_Position = u_viewProj * world;
}
)";

const char* const kGroundBody = R"(
in vec2 v_q;
in float v_pixel;
in vec3 v_color;
in vec3 v_light;
in float v_fog;
in float v_top;
out vec4 o_color;
uniform vec3 u_fogColor;
uniform vec4 u_accent;

// The patterns keep to a few cheap operations a pixel: this surface covers most of the
// screen. Widths are in pattern units; v_pixel is one pixel's size in them.

// 0 on whole values of x, 1 halfway between: a wave without a sine.
float Tri(float x) { return abs(fract(x) - 0.5) * 2.0; }

// Distance from x to the nearest whole value.
float ToWhole(float x) { return abs(fract(x + 0.5) - 0.5); }

// 1 within `width` of a line at distance d, smoothed over a pixel.
float Line(float d, float width) { return clamp((width - d) / v_pixel + 0.5, 0.0, 1.0); }

// 1 on the half of each period around whole values of x, smoothed over a pixel.
float Bands(float x) { return clamp((abs(fract(x) - 0.5) - 0.25) / v_pixel + 0.5, 0.0, 1.0); }

// Detail this many times finer than the pattern's unit fades out before it would shimmer.
float Detail(float finer) { return clamp(1.5 - v_pixel * finer * 2.0, 0.0, 1.0); }

vec3 Pattern(vec3 base, vec2 q) {
#if GROUND_PATTERN == 1
  // Wooden boards along x, their joints staggered from row to row, each its own shade, with a
  // wavy grain.
  float row = floor(q.y);
  float along = q.x * 0.25 + fract(row * 0.618034);
  float id = fract(row * 0.7548777 + floor(along) * 0.5698403);
  float grain = Tri(q.y * 4.0 + Tri(q.x * 0.35 + id) * 0.9 + id * 3.0);
  vec3 wood = base * (0.9 + 0.17 * id + 0.05 * Detail(4.0) * (grain - 0.5));
  float seam = Line(min(ToWhole(q.y), ToWhole(along) * 4.0), 0.025);
  return mix(wood, base * 0.58, seam * 0.85);
#elif GROUND_PATTERN == 2
  // Glazed square tiles in pale grout, each a shade of its own, lit across its face.
  vec2 cell = floor(q);
  vec2 inTile = q - cell;
  float id = fract(cell.x * 0.7548777 + cell.y * 0.5698403);
  vec3 tile = base * (0.95 + 0.08 * id + 0.06 * (inTile.x - inTile.y));
  float grout = Line(min(ToWhole(q.x), ToWhole(q.y)), 0.03);
  return mix(tile, mix(base, vec3(1.0), 0.65), grout);
#elif GROUND_PATTERN == 3
  // A checked picnic cloth: crossing bands of the colour on a paler ground, and the weave of
  // its threads where the eye is near enough to see it.
  float tint = (Bands(q.x) + Bands(q.y)) * 0.5;
  vec3 cloth = mix(mix(base, vec3(1.0), 0.42), base * 0.86, tint);
  vec2 thread = q * 14.0;
  float weave = (Tri(thread.x) - 0.5) * (Tri(thread.y) - 0.5);
  return cloth * (1.0 + Detail(14.0) * 0.25 * weave);
#else
  // The plain checker.
  vec2 cell = floor(q);
  float odd = mod(cell.x + cell.y, 2.0);
  return mix(base, u_accent.rgb, odd * u_accent.a);
#endif
}

void main() {
  // The pattern lies on the top face; the sides show the plain colour.
  vec3 color = mix(v_color, Pattern(v_color, v_q), v_top) * v_light;
  o_color = vec4(mix(color, u_fogColor, v_fog), 1.0);
}
)";

// Neither lit nor fogged. Draw uses it for the rims and the hole's floor, and also for the passes
// that mark the openings and push their depth back, where colour writes are off and just the
// disk's coverage counts.
const char* const kFlat = R"(#version 330 core
in vec4 v_color;
in vec3 v_emissive;
out vec4 o_color;
void main() { o_color = vec4(v_color.rgb + v_emissive, v_color.a); }
)";

// Distance is measured in the disk's own units, so an oval shadow fades evenly towards its whole
// outline. It is full up to 0.35, half at 0.675 and gone at 1. The fade lives in alpha alone and
// needs blending switched on.
const char* const kShadow = R"(#version 330 core
in vec3 v_local;
in vec4 v_color;
out vec4 o_color;
void main() {
  float d = length(v_local.xz);
  o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

const char* const kHoleWall = R"(#version 330 core
in vec3 v_local;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_emissive;
out vec4 o_color;
uniform vec3 u_lightDir;
void main() {
  // The instance carries the tube's depth (x) and radius (y) in world units.
  float below = -v_local.y * v_emissive.x;
  float t = clamp(below / (v_emissive.y * 1.5), 0.0, 1.0);
  vec3 inner = v_color.rgb;
  vec3 color = mix(inner * 1.8 + 0.05, inner * 0.1, sqrt(t));
  // The side the sun reaches into is a little lighter than the one in its own shade.
  float sun = dot(normalize(v_normal), -u_lightDir) * 0.5 + 0.5;
  color *= mix(0.75, 1.15, sun);
  // A thin lighter lip where the ground turns down into the hole.
  float lip = 1.0 - smoothstep(0.0, 0.05 * v_emissive.y, below);
  o_color = vec4(mix(color, inner * 2.6 + 0.1, lip * 0.8), 1.0);
}
)";

}  // namespace app::scene_shaders
