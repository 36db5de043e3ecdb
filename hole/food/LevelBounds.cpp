/*
 * Each fixed step checks the awake bodies and returns any Collectable found outside the level.
 * IsOutside decides, NearestEdgePoint picks the landing spot, and the body is stopped before it is
 * moved there.
 */
#include "hole/food/LevelBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "hole/food/Collectable.h"

namespace {
std::string Text(const glm::vec3& p) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buffer;
}
}  // namespace

bool LevelBounds::IsOutside(const glm::vec3& p) const {
  // On a ground 40 wide, half is 20 and an item counts as outside beyond x = 22. The isfinite test
  // is needed because NaN fails every comparison.
  const glm::vec2 half = _groundSize * 0.5f;
  return std::fabs(p.x) > half.x + kEdgeMargin || std::fabs(p.z) > half.y + kEdgeMargin ||
         p.y < _groundTop - kDepthMargin || !std::isfinite(p.x + p.y + p.z);
}

glm::vec2 LevelBounds::NearestEdgePoint(glm::vec2 xz) const {
  // The floor of zero keeps the clamp range valid on a ground narrower than twice the inset.
  const glm::vec2 half = glm::max(_groundSize * 0.5f - glm::vec2(kReturnInset), glm::vec2(0.0f));
  if (!std::isfinite(xz.x) || !std::isfinite(xz.y)) xz = glm::vec2(0.0f);
  glm::vec2 p = glm::clamp(xz, -half, half);
  // A point inside (an item that sank straight down) goes out to the closest edge.
  if (std::fabs(xz.x) <= half.x && std::fabs(xz.y) <= half.y) {
    // With half (19, 19), the point (18, 5) is 1 from the x edge and 14 from the z edge, so it
    // goes to (19, 5).
    if (half.x - std::fabs(xz.x) < half.y - std::fabs(xz.y))
      p.x = xz.x < 0.0f ? -half.x : half.x;
    else
      p.y = xz.y < 0.0f ? -half.y : half.y;
  }
  return p;
}

void LevelBounds::FixedUpdate() {
  auto* physics = GetWorld().Find<engine::PhysicsWorld>();
  if (!physics) return;
  physics->ForEachAwakeBody([this](engine::Rigidbody& body) {
    engine::Object& item = body.GetObject();
    const glm::vec3 at = body.GetTransform().Position();
    if (!IsOutside(at) || !item.GetComponent<Collectable>()) return;
    const glm::vec2 back = NearestEdgePoint({at.x, at.z});
    const glm::vec3 to{back.x, _groundTop + kReturnHeight, back.y};
    GetLog().Info("LevelBounds: \"" + item.Name() + "\" left the level at " + Text(at) + "; put back at " + Text(to));
    // Without this the item would keep its fall speed after being put back.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.SetPosition(to);
  });
}
