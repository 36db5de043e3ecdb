#include "engine/physics/detail/HoleOpenings.h"

#include <algorithm>
#include <limits>

#include "engine/physics/HoleOpening.h"
#include "engine/physics/detail/Footprint.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// Bodies this close to an opening's rim (and to the ground's top) are woken before they
// reach it, so that none hangs over the opening for a step.
constexpr float kWakeMargin = 0.1f;

struct WakeCallback final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody* body = BodyOf(object);
    if (body && body->alive && body->kind == BodyKind::Dynamic && !object->isActive()) object->activate();
    return true;
  }
};

}  // namespace

HoleOpeningId HoleOpenings::Add(const glm::vec2& center, float radius, HoleOpening* follow) {
  Opening o;
  o.id = ++_lastId;
  o.center = center;
  o.radius = radius;
  o.follow = follow;
  _openings.push_back(o);
  return o.id;
}

HoleOpenings::Opening* HoleOpenings::FindMutable(HoleOpeningId id) {
  for (Opening& o : _openings)
    if (o.id == id) return &o;
  return nullptr;
}

const HoleOpenings::Opening* HoleOpenings::Find(HoleOpeningId id) const {
  for (const Opening& o : _openings)
    if (o.id == id) return &o;
  return nullptr;
}

void HoleOpenings::Set(HoleOpeningId id, const glm::vec2& center, float radius) {
  if (Opening* o = FindMutable(id)) {
    o->center = center;
    o->radius = radius;
  }
}

void HoleOpenings::Remove(HoleOpeningId id) {
  std::erase_if(_openings, [id](const Opening& o) { return o.id == id; });
}

std::vector<HoleOpening*> HoleOpenings::Followers() const {
  std::vector<HoleOpening*> out;
  for (const Opening& o : _openings)
    if (o.follow) out.push_back(o.follow);
  return out;
}

void HoleOpenings::Follow() {
  for (Opening& o : _openings) {
    if (!o.follow) continue;
    const glm::vec3 p = o.follow->GetTransform().Position();
    o.center = {p.x, p.z};
    o.radius = o.follow->WorldRadius();
  }
}

std::vector<Aabb> HoleOpenings::WakeBoxes(const std::vector<PhysicsBody*>& grounds) const {
  std::vector<Aabb> boxes;
  if (_openings.empty() || grounds.empty()) return boxes;
  float lowest = std::numeric_limits<float>::max();
  float highest = std::numeric_limits<float>::lowest();
  for (const PhysicsBody* g : grounds) {
    lowest = std::min(lowest, g->groundTop);
    highest = std::max(highest, g->groundTop);
  }
  for (const Opening& o : _openings) {
    if (o.radius <= 0.0f) continue;
    const float r = o.radius + kWakeMargin;
    boxes.push_back({btVector3(o.center.x - r, lowest - kWakeMargin, o.center.y - r),
                     btVector3(o.center.x + r, highest + kWakeMargin, o.center.y + r)});
  }
  return boxes;
}

void HoleOpenings::BeforeStep(std::int64_t step, btBroadphaseInterface& broadphase,
                              const std::vector<Aabb>& wakeBoxes) {
  _step = step;
  for (const Aabb& box : wakeBoxes) {
    WakeCallback wake;
    broadphase.aabbTest(box.lo, box.hi, wake);
  }
}

bool HoleOpenings::PassesThrough(PhysicsBody& a, PhysicsBody& b) const {
  if (_openings.empty()) return false;
  PhysicsBody* body = nullptr;
  const PhysicsBody* ground = nullptr;
  if (a.kind == BodyKind::Dynamic && b.ground) {
    body = &a;
    ground = &b;
  } else if (b.kind == BodyKind::Dynamic && a.ground) {
    body = &b;
    ground = &a;
  } else {
    return false;
  }
  btVector3 lo, hi;
  body->object->getCollisionShape()->getAabb(body->object->getWorldTransform(), lo, hi);
  const float top = ground->groundTop;
  if (body->falling) {
    if (lo.y() <= top) {
      body->passingStep = _step;
      return true;
    }
    body->falling = false;  // wholly above the ground again
  }
  // Once its centre has sunk below the top it is committed: a moving opening must not leave
  // it stuck in the ground, to be pushed back up. The pair is looked at before the step
  // moves the body, so a body that passed last step and is below the top now is latched too.
  const bool sunk = (lo.y() + hi.y()) * 0.5f < top;
  if (sunk && body->passingStep == _step - 1) {
    body->falling = true;
    body->passingStep = _step;
    return true;
  }
  const glm::vec2 center{(lo.x() + hi.x()) * 0.5f, (lo.z() + hi.z()) * 0.5f};
  // A body already partly in the opening keeps falling while its centre is over it, even
  // if it tips as it goes and its footprint grows: pushed back out it would wedge in the rim.
  const bool enteringLastStep = lo.y() < top && body->passingStep == _step - 1;
  float halfSize = -1.0f;  // worked out only for a body over an opening
  for (const Opening& o : _openings) {
    const glm::vec2 d = center - o.center;
    if (glm::dot(d, d) > o.radius * o.radius) continue;
    if (!enteringLastStep) {
      if (halfSize < 0.0f) halfSize = FootprintHalfSize(*body->object);
      if (halfSize > o.radius) continue;
    }
    body->falling = sunk;
    body->passingStep = _step;
    return true;
  }
  return false;
}

}  // namespace engine::detail
