#pragma once
// What one frame shows of the 3D scene, gathered from the world's render components into
// flat lists a renderer draws in a few batched calls. Plain data: no graphics API here, so
// the gathering is tested headless. The lists are kept from frame to frame and only what
// changed is gathered again: the order within a list is not the scene's.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GroundPattern.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class World;
namespace detail {
class DrawCache;
}

/// One drawn copy of a mesh.
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};  ///< inverse transpose of the model's upper 3x3
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};
};
static_assert(sizeof(DrawInstance) == 128, "the renderer uploads DrawInstance as it is laid out");

/// Meshes come in a few levels of detail; things small on screen use the coarser ones.
inline constexpr std::size_t kLodCount = 3;
/// Steps around the axis of the round shapes at each level of detail.
inline constexpr int kLodSegments[kLodCount] = {24, 12, 8};
/// Above these sizes on screen (radius over half the screen height) a finer level is used.
inline constexpr float kLodScreenRadius[kLodCount - 1] = {0.1f, 0.03f};

struct TransparentDraw {
  PrimitiveShape shape = PrimitiveShape::Box;
  std::size_t lod = 0;
  DrawInstance instance;
  float distance = 0.0f;  ///< from the camera; drawn far to near
  int renderQueue = 0;    ///< the material's; lower queues are drawn first
};

struct GroundDraw {
  PrimitiveShape shape = PrimitiveShape::Box;
  DrawInstance instance;
  GroundPattern pattern = GroundPattern::Checker;
  glm::vec4 checkerColor{0.0f};
  float checkerSize = 2.0f;
  float topY = 0.0f;  ///< world height of the ground's top face
  glm::vec2 minXZ{0.0f}, maxXZ{0.0f};
};

struct HoleDraw {
  glm::vec2 centerXZ{0.0f};
  float radius = 0.5f;
  float depth = 3.0f;
  float groundY = 0.0f;  ///< height of the opening (the ground's top face there)
  glm::vec4 innerColor{0.0f};
  glm::vec4 rimColor{0.0f};
  float rimWidth = 0.0f;  ///< world units
};

/// A soft oval under something: a cheap stand-in for its shadow.
struct ShadowBlob {
  glm::vec3 center{0.0f};  ///< on the ground
  glm::vec2 radii{0.5f};   ///< along world x and z
  float alpha = 0.25f;
};

struct PointLightData {
  glm::vec3 position{0.0f};
  glm::vec3 color{0.0f};  ///< colour x intensity
  float range = 10.0f;
};

inline constexpr std::size_t kMaxPointLights = 4;

struct RenderFrame {
  RenderFrame();
  ~RenderFrame();
  RenderFrame(RenderFrame&&) noexcept;
  RenderFrame& operator=(RenderFrame&&) noexcept;

  // Camera.
  bool hasCamera = false;  ///< false: a default view over the origin
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 clearColor{0.55f, 0.8f, 0.98f, 1.0f};
  // Lights.
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  ///< the way the light travels, unit length
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.5f};
  std::array<PointLightData, kMaxPointLights> pointLights{};
  std::size_t pointLightCount = 0;
  // Geometry.
  /// By shape, then level of detail.
  std::array<std::array<std::vector<DrawInstance>, kLodCount>, kPrimitiveShapeCount> opaque;
  /// Scenery drawn only outside the holes' openings, by shape, then level of detail.
  std::array<std::array<std::vector<DrawInstance>, kLodCount>, kPrimitiveShapeCount> backdrop;
  std::vector<TransparentDraw> transparent;
  std::vector<GroundDraw> grounds;
  std::vector<HoleDraw> holes;
  std::vector<ShadowBlob> shadows;
  std::size_t culled = 0;  ///< renderers outside the view this frame

  /// Empties the lists; the next gathering looks at the whole scene again.
  void Clear();
  std::size_t OpaqueCount() const;
  std::size_t OpaqueCount(PrimitiveShape shape) const;

  /// What the last gathering saw, so that the next one looks only at what changed.
  std::unique_ptr<detail::DrawCache> cache;
};

/// Gathers the live camera (aspect = width / height), the enabled lights, the visible
/// renderers of active objects, the grounds, the holes and the shadows. A frame gathered
/// from one world after another starts afresh.
void CollectRenderFrame(const World& world, float aspect, RenderFrame& out);

}  // namespace engine
