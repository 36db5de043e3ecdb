/*
 * Gathers what one frame shows of a world into a RenderFrame. CollectRenderFrame rebuilds camera,
 * lights and holes on every call, while renderers, grounds and shadows go through the DrawCache
 * the frame owns, which carries over between calls. Holes come last because they take their height
 * from the grounds list. Clear drops the lists and the cache's memory together.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawCache.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void RenderFrame::Clear() {
  hasCamera = false;
  pointLightCount = 0;
  for (auto& lods : opaque)
    for (auto& list : lods) list.clear();
  for (auto& lods : backdrop)
    for (auto& list : lods) list.clear();
  transparent.clear();
  grounds.clear();
  holes.clear();
  shadows.clear();
  culled = 0;
  // The cache must forget along with the lists, or it would take the emptied entries as still
  // gathered.
  if (cache) cache->Reset();
}

RenderFrame::RenderFrame() : cache(std::make_unique<detail::DrawCache>()) {}
// Defined here because unique_ptr needs the complete DrawCache to delete it, and the header only
// declares that class.
RenderFrame::~RenderFrame() = default;
RenderFrame::RenderFrame(RenderFrame&&) noexcept = default;
RenderFrame& RenderFrame::operator=(RenderFrame&&) noexcept = default;

// Backdrop and transparent draws are not counted.
std::size_t RenderFrame::OpaqueCount() const {
  std::size_t n = 0;
  for (std::size_t s = 0; s < kPrimitiveShapeCount; ++s) n += OpaqueCount(static_cast<PrimitiveShape>(s));
  return n;
}

std::size_t RenderFrame::OpaqueCount(PrimitiveShape shape) const {
  std::size_t n = 0;
  for (const auto& list : opaque[static_cast<std::size_t>(shape)]) n += list.size();
  return n;
}

void CollectRenderFrame(const World& world, float aspect, RenderFrame& out) {
  // A moved-from frame has lost its cache and gets a new one.
  if (!out.cache) out.cache = std::make_unique<detail::DrawCache>();
  out.hasCamera = false;
  out.pointLightCount = 0;
  out.holes.clear();

  if (const Camera* cam = Camera::Live(world)) {
    out.hasCamera = true;
    out.view = cam->ViewMatrix();
    out.projection = cam->ProjectionMatrix(aspect);
    out.cameraPosition = cam->GetTransform().Position();
    out.clearColor = cam->backgroundColor;
  } else {
    out.cameraPosition = {0.0f, 14.0f, -14.0f};
    // From 14 up and 14 back, this looks down at the origin at 45 degrees.
    const glm::quat look = glm::quatLookAtLH(glm::normalize(-out.cameraPosition), glm::vec3(0, 1, 0));
    out.view = ViewMatrixFor(out.cameraPosition, look);
    out.projection = glm::perspective(glm::radians(60.0f), aspect > 0.0f ? aspect : 1.0f, 0.3f, 1000.0f);
  }

  bool haveSun = false;
  out.lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
  out.lightColor = glm::vec3(0.9f);
  out.ambient = glm::vec3(0.55f, 0.57f, 0.65f);
  // By type, through the world's index: lights and holes are few.
  for (const Light* light : world.FindAll<Light>()) {
    if (light->type == LightType::Directional) {
      // The first directional light found replaces all three defaults; later ones are skipped.
      if (haveSun) continue;
      haveSun = true;
      out.lightDirection = glm::normalize(light->GetTransform().Forward());
      out.lightColor = light->color * light->intensity;
      out.ambient = light->ambientColor;
    } else if (out.pointLightCount < kMaxPointLights) {
      out.pointLights[out.pointLightCount++] = {light->GetTransform().Position(), light->color * light->intensity,
                                                light->range};
    }
  }

  // Renderers, grounds and shadows: what changed since the last frame.
  out.cache->Update(world, out);

  for (const HoleCutout* h : world.FindAll<HoleCutout>()) {
    HoleDraw d;
    d.centerXZ = h->CenterXZ();
    d.radius = h->WorldRadius();
    // A hole scaled to nothing opens nothing.
    if (d.radius <= 0.0f) continue;
    d.depth = std::max(h->WorldDepth(), 0.01f);
    // The first ground whose rectangle holds the centre, edges included, sets the height; over
    // none, the hole's own y does.
    bool onGround = false;
    for (const GroundDraw& g : out.grounds)
      if (d.centerXZ.x >= g.minXZ.x && d.centerXZ.x <= g.maxXZ.x && d.centerXZ.y >= g.minXZ.y &&
          d.centerXZ.y <= g.maxXZ.y) {
        d.groundY = g.topY;
        onGround = true;
        break;
      }
    if (!onGround) d.groundY = h->GetTransform().Position().y;
    d.innerColor = h->innerColor;
    d.rimColor = h->rimColor;
    // From share to world units: 0.08 of a radius of 2 gives 0.16.
    d.rimWidth = h->rimColor.w > 0.0f ? std::max(0.0f, h->rimWidth) * d.radius : 0.0f;
    out.holes.push_back(d);
  }
}

}  // namespace engine
