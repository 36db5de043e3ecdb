/*
 * Carries items from a world-space canvas's flat pixel plane to the screen. ProjectWorldCanvas
 * copies each item, sends its corners and clip corners through WorldCanvasToScreen, and rebuilds
 * bounds, scale and font size from the result. Order is kept, so the items stay back to front in
 * the output list.
 */
#include "engine/ui/WorldCanvasProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Half the cross product of the diagonals, whichever way the corners wind.
float QuadArea(const std::array<glm::vec2, 4>& q) { return 0.5f * std::abs(Cross(q[2] - q[0], q[3] - q[1])); }

}  // namespace

glm::vec3 WorldCanvasToScreen(const Canvas& canvas, const glm::vec2& canvasPoint, const glm::vec2& screenSize) {
  const Transform& t = canvas.GetTransform();
  // The canvas centre sits on the object's position: on a 400x100 canvas, (0, 0) becomes (-200,
  // -50), which at 0.01 units per pixel and scale 1 is 2 left and 0.5 up.
  const glm::vec2 centred = canvasPoint - canvas.worldSize * 0.5f;
  const glm::vec3 scale = t.LossyScale() * canvas.unitsPerPixel;
  const glm::vec3 local(centred.x * scale.x, -centred.y * scale.y, 0.0f);  // canvas y grows down
  return canvas.worldCamera->WorldToScreenPoint(t.Position() + t.Rotation() * local, screenSize);
}

void ProjectWorldCanvas(const Canvas& canvas, const std::vector<UiItem>& laidOut, const glm::vec2& screenSize,
                        std::vector<UiItem>& out) {
  const Camera* cam = canvas.worldCamera.Get();
  if (!cam) return;
  const ScreenRect screen{{0.0f, 0.0f}, screenSize};
  for (const UiItem& source : laidOut) {
    UiItem item = source;
    bool behind = false;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec3 p = WorldCanvasToScreen(canvas, source.quad[i], screenSize);
      behind |= p.z <= cam->nearClipPlane;
      item.quad[i] = glm::vec2(p);
      lo = glm::min(lo, item.quad[i]);
      hi = glm::max(hi, item.quad[i]);
    }
    if (behind) continue;
    item.bounds = {lo, hi};
    const auto& q = item.quad;
    item.axisAligned = std::abs(q[0].y - q[1].y) < 1e-3f && std::abs(q[2].y - q[3].y) < 1e-3f &&
                       std::abs(q[0].x - q[3].x) < 1e-3f && std::abs(q[1].x - q[2].x) < 1e-3f;
    // Pixels per layout unit here: how much the projection grew or shrank the item.
    const float before = QuadArea(source.quad), after = QuadArea(item.quad);
    // Area grows with the square of length, so a quad going from 100 to 400 square pixels doubles
    // the font size. A quad without area gets 0 instead of a division by zero.
    const float grow = before > 0.0f ? std::sqrt(after / before) : 0.0f;
    item.scale = source.scale * grow;
    item.fontSize = source.fontSize * grow;
    // A scroll view's clip on the canvas becomes the box round its projection.
    // (When part of the clip is behind the camera, the screen clips instead.)
    glm::vec2 clo(1e30f), chi(-1e30f);
    bool clipBehind = false;
    const glm::vec2 c[4] = {source.clip.min,
                            {source.clip.max.x, source.clip.min.y},
                            source.clip.max,
                            {source.clip.min.x, source.clip.max.y}};
    for (const glm::vec2& corner : c) {
      const glm::vec3 p = WorldCanvasToScreen(canvas, corner, screenSize);
      clipBehind |= p.z <= cam->nearClipPlane;
      clo = glm::min(clo, glm::vec2(p));
      chi = glm::max(chi, glm::vec2(p));
    }
    if (clipBehind) {
      item.clip = screen;
    } else {
      item.clip.min = glm::max(clo, screen.min);
      // A clip projected wholly off the screen would end up with max below min; this makes it
      // zero-sized instead.
      item.clip.max = glm::max(glm::min(chi, screen.max), item.clip.min);
    }
    if (item.bounds.max.x < 0.0f || item.bounds.max.y < 0.0f || item.bounds.min.x > screenSize.x ||
        item.bounds.min.y > screenSize.y)
      continue;  // off the screen
    out.push_back(item);
  }
}

}  // namespace engine
