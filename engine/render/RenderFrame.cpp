#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

/// The six planes of a view-projection matrix, each (normal, offset) with the inside positive.
struct Frustum {
  std::array<glm::vec4, 6> planes;

  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Touches(const glm::vec3& center, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

/// Half the size of the world box around a local box of half size h under `model`.
glm::vec3 WorldHalfExtents(const glm::mat4& model, const glm::vec3& h) {
  const glm::mat3 m(model);
  return glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z;
}

/// The model matrix; false for a zero scale, which draws nothing and has no normal matrix.
bool PlaceInstance(const Transform& t, DrawInstance& out) {
  out.model = t.LocalToWorld();
  return std::abs(glm::determinant(glm::mat3(out.model))) >= 1e-12f;
}

/// The rest of a placed instance: normal matrix and material.
void FinishInstance(const Material& m, DrawInstance& out) {
  out.normalMatrix = glm::transpose(glm::inverse(glm::mat3(out.model)));
  out.color = m.color;
  out.emissive = m.emissive;
}

bool MakeInstance(const Transform& t, const Material& m, DrawInstance& out) {
  if (!PlaceInstance(t, out)) return false;
  FinishInstance(m, out);
  return true;
}

}  // namespace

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
}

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
  out.Clear();

  if (const Camera* cam = Camera::Live(world)) {
    out.hasCamera = true;
    out.view = cam->ViewMatrix();
    out.projection = cam->ProjectionMatrix(aspect);
    out.cameraPosition = cam->GetTransform().Position();
    out.clearColor = cam->backgroundColor;
  } else {
    out.cameraPosition = {0.0f, 14.0f, -14.0f};
    const glm::quat look = glm::quatLookAtLH(glm::normalize(-out.cameraPosition), glm::vec3(0, 1, 0));
    out.view = ViewMatrixFor(out.cameraPosition, look);
    out.projection = glm::perspective(glm::radians(60.0f), aspect > 0.0f ? aspect : 1.0f, 0.3f, 1000.0f);
  }
  const Frustum frustum(out.projection * out.view);

  bool haveSun = false;
  out.lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
  out.lightColor = glm::vec3(0.9f);
  out.ambient = glm::vec3(0.55f, 0.57f, 0.65f);

  auto& holeSources = out.holeSources;
  out.casterGroups.clear();
  out.casterLo.clear();
  out.casterHi.clear();
  holeSources.clear();

  // By type, through the world's index: a frame visits the renderers, lights and holes,
  // not every component of the scene.
  const std::vector<GroundRenderer*> groundRenderers = world.FindAll<GroundRenderer>();
  for (MeshRenderer* mr : world.FindAll<MeshRenderer>()) {
    if (!mr->visible) continue;
    const Transform& t = mr->GetTransform();
    // Grounds are few: a look through them is cheaper than a cast of every renderer.
    const auto groundIt = std::find(groundRenderers.begin(), groundRenderers.end(), mr);
    if (groundIt != groundRenderers.end()) {
      const GroundRenderer* ground = *groundIt;
      GroundDraw g;
      g.shape = ground->shape;
      if (!MakeInstance(t, ground->material, g.instance)) continue;
      g.pattern = ground->pattern;
      g.checkerColor = ground->checkerColor;
      g.checkerSize = ground->checkerSize > 0.0f ? ground->checkerSize : 1.0f;
      // Bounds of the (axis-aligned) ground from its eight corners.
      const glm::vec3 h = PrimitiveHalfExtents(ground->shape);
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = glm::vec3(g.instance.model * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      g.topY = hi.y;
      g.minXZ = {lo.x, lo.z};
      g.maxXZ = {hi.x, hi.z};
      out.grounds.push_back(g);
      continue;
    }
    DrawInstance inst;
    if (!PlaceInstance(t, inst)) continue;
    const glm::vec3 center(inst.model[3]);
    const glm::vec3 half = WorldHalfExtents(inst.model, PrimitiveHalfExtents(mr->shape));
    if (!frustum.Touches(center, glm::length(half))) {
      ++out.culled;
      continue;
    }
    FinishInstance(mr->material, inst);  // the normal matrix only for what is drawn
    const float depth = -(out.view * glm::vec4(center, 1.0f)).z;
    const float screenRadius = glm::length(half) * out.projection[1][1] / std::max(depth, 1e-3f);
    std::size_t lod = 0;
    while (lod + 1 < kLodCount && screenRadius < kLodScreenRadius[lod]) ++lod;
    if (mr->outsideOpenings) {
      out.backdrop[static_cast<std::size_t>(mr->shape)][lod].push_back(inst);
    } else if (mr->material.IsTransparent()) {
      out.transparent.push_back(
          {mr->shape, lod, inst, glm::length(center - out.cameraPosition), mr->material.renderQueue});
    } else {
      out.opaque[static_cast<std::size_t>(mr->shape)][lod].push_back(inst);
    }
    // Far-off things leave their shadows out: too small to see, and not free to draw.
    if (mr->castShadow && lod + 1 < kLodCount) {
      // The parts of one thing (children of one object, touching) cast one shadow
      // together, or their overlapping shadows would pile up into dark spots.
      const Transform* group = t.Parent() ? t.Parent() : &t;
      const glm::vec3 lo = center - half, hi = center + half;
      const std::size_t n = out.casterGroups.size();
      const glm::vec3 slack = half * 0.1f;
      if (n > 0 && out.casterGroups[n - 1] == group && t.Parent() &&
          glm::all(glm::lessThanEqual(out.casterLo[n - 1], hi + slack)) &&
          glm::all(glm::lessThanEqual(lo - slack, out.casterHi[n - 1]))) {
        out.casterLo[n - 1] = glm::min(out.casterLo[n - 1], lo);
        out.casterHi[n - 1] = glm::max(out.casterHi[n - 1], hi);
      } else {
        out.casterGroups.push_back(group);
        out.casterLo.push_back(lo);
        out.casterHi.push_back(hi);
      }
    }
  }
  for (const Light* light : world.FindAll<Light>()) {
    if (light->type == LightType::Directional) {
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
  for (HoleCutout* hole : world.FindAll<HoleCutout>()) holeSources.push_back(hole);

  auto groundHeightAt = [&](glm::vec2 xz, float& y) {
    for (const GroundDraw& g : out.grounds)
      if (xz.x >= g.minXZ.x && xz.x <= g.maxXZ.x && xz.y >= g.minXZ.y && xz.y <= g.maxXZ.y) {
        y = g.topY;
        return true;
      }
    return false;
  };

  for (const HoleCutout* h : holeSources) {
    HoleDraw d;
    d.centerXZ = h->CenterXZ();
    d.radius = h->WorldRadius();
    if (d.radius <= 0.0f) continue;
    d.depth = std::max(h->WorldDepth(), 0.01f);
    if (!groundHeightAt(d.centerXZ, d.groundY)) d.groundY = h->GetTransform().Position().y;
    d.innerColor = h->innerColor;
    d.rimColor = h->rimColor;
    d.rimWidth = h->rimColor.w > 0.0f ? std::max(0.0f, h->rimWidth) * d.radius : 0.0f;
    out.holes.push_back(d);
  }

  for (std::size_t i = 0; i < out.casterGroups.size(); ++i) {
    const glm::vec3 center = (out.casterLo[i] + out.casterHi[i]) * 0.5f;
    const glm::vec3 half = (out.casterHi[i] - out.casterLo[i]) * 0.5f;
    float groundY = 0.0f;
    if (!groundHeightAt({center.x, center.z}, groundY)) continue;
    const float bottom = center.y - half.y;
    const glm::vec2 radii = glm::vec2(half.x, half.z) * 1.1f;
    const float radius = std::max(radii.x, radii.y);
    const float height = bottom - groundY;
    // Nothing below the ground casts on it (fallen into a hole), and the shadow fades as
    // its caster rises.
    if (height < -0.05f || radius <= 0.0f) continue;
    const float fade = 1.0f - std::clamp(height / (4.0f * radius + 1.0f), 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    out.shadows.push_back({{center.x, groundY, center.z}, radii, 0.28f * fade});
  }

  // By queue, then far to near within a queue: a later queue is laid over what came before.
  std::sort(out.transparent.begin(), out.transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    return a.distance > b.distance;
  });
}

}  // namespace engine
