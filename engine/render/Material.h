#pragma once
// What a renderer looks like: a named material with a base colour, an optional glow and a
// draw queue. Materials are plain values: a component that picks "a random material" copies
// one into its renderer.
#include <string>

#include <glm/glm.hpp>

namespace engine {

inline constexpr int kRenderQueueGeometry = 2000;
/// From this queue on (or with a base colour alpha below 1) a material is drawn after the
/// opaque ones, blended: by queue, and back to front within a queue.
inline constexpr int kRenderQueueTransparent = 2501;

struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};  ///< added after lighting; black is no glow
  int renderQueue = kRenderQueueGeometry;

  bool IsTransparent() const { return renderQueue >= kRenderQueueTransparent || color.w < 0.999f; }
};

}  // namespace engine
