/*
 * Finds overlaps between 2D colliders with a Box2D world used only for detection. After the
 * world's fixed steps, Step compares each collider's transform with the pose it had last time and
 * moves its sensor body along that path in sub-steps, so that thin triggers are not jumped over.
 * Box2D's callbacks only record pairs of ids; the enter and exit events are raised once its step
 * has returned. Add and Remove may therefore be called from listeners, and removed entries are
 * destroyed at the start of the next Step.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Box2D works best with sizes near one: a hundred interface pixels make one of its units.
constexpr float kUnitsPerMeter = 100.0f;
constexpr float kPi = 3.14159265358979f;

struct Pose {
  glm::vec2 position{0.0f};
  float angle = 0.0f;  ///< radians
};

// Brings an angle into [-pi, pi), the shortest equivalent turn: 270 degrees becomes -90.
float Wrap(float radians) { return radians - 2.0f * kPi * std::floor((radians + kPi) / (2.0f * kPi)); }

// Projects the pose onto the xy plane: z is dropped, and the angle is that of the rotated x axis.
Pose WorldPose(const Transform& t) {
  const glm::vec3 p = t.Position();
  const glm::vec3 x = t.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

glm::vec2 Rotated(glm::vec2 v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The narrowest width of a convex outline: its smallest extent across any of its edges.
float MinWidth(const std::vector<glm::vec2>& pts) {
  float best = INFINITY;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    const glm::vec2 e = b - a;
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    // Repeated points make an edge without a direction, and dividing by its length would spoil the
    // result. If no edge is left, the width stays infinite, which Step checks for.
    if (len <= 0.0f) continue;
    const glm::vec2 n{-e.y / len, e.x / len};
    float far = 0.0f;
    for (const glm::vec2& p : pts) far = std::max(far, std::abs(glm::dot(p - a, n)));
    best = std::min(best, far);
  }
  return best;
}

}  // namespace

struct Physics2D::Impl : b2ContactListener {
  struct Entry {
    Ref<Collider2D> collider;
    const Collider2D* raw = nullptr;  ///< the key in `ids`, which outlives the collider
    b2Body* body = nullptr;
    glm::vec2 scale{1.0f};
    float feature = 0.0f;  ///< narrowest width, world units
    float reach = 0.0f;    ///< farthest point of the shape from its object's origin, world units
    Pose last;
    bool removed = false;
  };
  struct Event {
    // Ids of the two entries, carried as fixture user data. An id is not reused, so one whose
    // entry is gone is simply not found, where a pointer would dangle.
    std::uint64_t a, b;
    bool begin;
  };
  struct MoverState {
    Ref<Body2D> body;
    Pose last;
  };

  b2World world{b2Vec2(0.0f, 0.0f)};
  std::unordered_map<std::uint64_t, Entry> entries;
  std::vector<std::uint64_t> order;  ///< ids in the order they were added
  std::unordered_map<const Collider2D*, std::uint64_t> ids;
  std::unordered_map<const Object*, MoverState> movers;
  std::vector<Event> events;
  std::uint64_t nextId = 1;

  Impl() { world.SetContactListener(this); }

  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }
  void Record(b2Contact* c, bool begin) {
    events.push_back({c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer, begin});
  }

  // Replaces the body's fixture with one at the current scale and measures feature and reach,
  // which decide the number of sub-steps. Box2D reports an end of contact when a touching fixture
  // is destroyed, so a rebuild during an overlap records an exit, followed by an enter if the
  // shapes still overlap.
  void BuildFixture(std::uint64_t id, Entry& e) {
    Collider2D& c = *e.collider;
    for (b2Fixture* f = e.body->GetFixtureList(); f;) {
      b2Fixture* next = f->GetNext();
      e.body->DestroyFixture(f);
      f = next;
    }
    const glm::vec3 lossy = c.GetTransform().LossyScale();
    e.scale = {std::abs(lossy.x), std::abs(lossy.y)};
    b2FixtureDef def;
    def.isSensor = true;
    def.userData.pointer = static_cast<uintptr_t>(id);
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (c.GetShape() == Collider2D::Shape::Circle) {
      // A circle cannot become an ellipse, so the radius takes the larger scale while the offset
      // scales per axis. Radius 10 at offset (30, 40) and scale 1 gives a feature of 20 and a
      // reach of 50 + 10 = 60.
      const float s = std::max(e.scale.x, e.scale.y);
      circle.m_radius = c.Radius() * s / kUnitsPerMeter;
      circle.m_p.Set(c.Offset().x * e.scale.x / kUnitsPerMeter, c.Offset().y * e.scale.y / kUnitsPerMeter);
      def.shape = &circle;
      e.feature = 2.0f * c.Radius() * s;
      e.reach = glm::length(c.Offset() * e.scale) + c.Radius() * s;
    } else {
      std::vector<glm::vec2> world;
      b2Vec2 pts[b2_maxPolygonVertices];
      const std::size_t n = std::min<std::size_t>(c.Points().size(), b2_maxPolygonVertices);
      e.reach = 0.0f;
      for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = (c.Points()[i] + c.Offset()) * e.scale;
        world.push_back(p);
        pts[i].Set(p.x / kUnitsPerMeter, p.y / kUnitsPerMeter);
        e.reach = std::max(e.reach, glm::length(p));
      }
      polygon.Set(pts, static_cast<int32>(n));
      def.shape = &polygon;
      e.feature = MinWidth(world);
    }
    e.body->CreateFixture(&def);
    c._dirty = false;
  }
};

Physics2D& Physics2D::Install(World& world) {
  if (Physics2D* existing = world.Find<Physics2D>()) return *existing;
  return world.Install(std::make_unique<Physics2D>(world));
}

Physics2D::Physics2D(World& world) : _impl(std::make_unique<Impl>()), _world(world) {
  _frameHook = Connect(world.AfterFixedSteps, [this] { Step(); });
}

// Defined here because destroying the unique_ptr needs the complete Impl.
Physics2D::~Physics2D() = default;

void Physics2D::Add(Collider2D& c) {
  Impl& m = *_impl;
  if (m.ids.count(&c)) return;
  const std::uint64_t id = m.nextId++;
  Impl::Entry e;
  e.collider = RefOf(&c);
  e.raw = &c;
  b2BodyDef def;
  def.type = b2_dynamicBody;  // contacts need one dynamic body; triggers never respond
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.fixedRotation = true;
  // The first Step sweeps from this pose, so movement between enabling and that step is covered.
  e.last = WorldPose(c.GetTransform());
  def.position.Set(e.last.position.x / kUnitsPerMeter, e.last.position.y / kUnitsPerMeter);
  def.angle = e.last.angle;
  e.body = m.world.CreateBody(&def);
  m.BuildFixture(id, e);
  m.ids[&c] = id;
  m.entries.emplace(id, std::move(e));
  m.order.push_back(id);
}

void Physics2D::Remove(Collider2D& c) {
  Impl& m = *_impl;
  auto it = m.ids.find(&c);
  if (it == m.ids.end()) return;
  // Only marked: a listener may call this during Step, whose plans still point into the entries.
  // Dropping the key at once lets the same collider be added again under a new id.
  m.entries[it->second].removed = true;
  m.ids.erase(it);
}

void Physics2D::Step() {
  Impl& m = *_impl;
  // Drop what was removed since the last step (its exit events go nowhere).
  for (auto it = m.order.begin(); it != m.order.end();) {
    Impl::Entry& e = m.entries[*it];
    if (e.removed || !e.collider) {
      auto key = m.ids.find(e.raw);
      // The address may already belong to a newer entry, after a disable and enable between steps;
      // that key must stay.
      if (key != m.ids.end() && key->second == *it) m.ids.erase(key);
      m.world.DestroyBody(e.body);
      m.entries.erase(*it);
      it = m.order.erase(it);
    } else {
      ++it;
    }
  }
  // Destroying bodies above may have recorded exits, which are discarded here; those from rebuilds
  // below come later and are kept.
  m.events.clear();
  if (m.order.empty()) {
    _lastSubSteps = 0;
    return;
  }

  // Where each collider goes: along its mover's turn (or its own) from the last pose.
  struct Plan {
    // Stays valid while listeners add colliders, since unordered_map does not move its elements
    // and nothing is erased until the next Step.
    Impl::Entry* entry = nullptr;
    Pose start, end;
    bool onMover = false;
    Pose moverStart;
    float moverTurn = 0.0f;
    glm::vec2 moverShift{0.0f};
    glm::vec2 rel{0.0f};
    float relAngle = 0.0f;
  };
  std::vector<Plan> plans;
  plans.reserve(m.order.size());
  // Worked out once per mover and shared by its colliders, because the first one to ask resets the
  // pending turn.
  std::unordered_map<const Object*, std::pair<Pose, float>> moverMotion;  // start pose, turn
  float minFeature = INFINITY, maxTravel = 0.0f;
  for (std::uint64_t id : m.order) {
    Impl::Entry& e = m.entries[id];
    Collider2D& c = *e.collider;
    const glm::vec3 lossy = c.GetTransform().LossyScale();
    if (c._dirty || std::abs(std::abs(lossy.x) - e.scale.x) > 1e-6f || std::abs(std::abs(lossy.y) - e.scale.y) > 1e-6f)
      m.BuildFixture(id, e);
    Plan p;
    p.entry = &e;
    p.start = e.last;
    p.end = WorldPose(c.GetTransform());
    Body2D* mover = c.GetObject().GetComponentInParent<Body2D>();
    if (mover) {
      const Object* key = &mover->GetObject();
      auto motion = moverMotion.find(key);
      if (motion == moverMotion.end()) {
        const Pose now = WorldPose(mover->GetTransform());
        auto state = m.movers.find(key);
        Pose start = now;
        float turn = 0.0f;
        // A mover seen for the first time, or one whose Ref has died, has no usable history and
        // starts at its present pose with no turn.
        if (state != m.movers.end() && state->second.body) {
          start = state->second.last;
          const float recorded = glm::radians(mover->_pendingTurn);
          // The recorded turn keeps whole circles, and the wrapped rest adds rotation made without
          // Rotate. A recorded 360 degrees ending at the starting angle leaves a rest of 0 and a
          // turn of 360; a recorded 0 with the transform turned by 30 gives 30.
          turn = recorded + Wrap(now.angle - (start.angle + recorded));
        }
        mover->_pendingTurn = 0.0f;
        m.movers[key] = {RefOf(mover), now};
        motion = moverMotion.emplace(key, std::make_pair(start, turn)).first;
      }
      const Pose now = WorldPose(mover->GetTransform());
      p.onMover = true;
      p.moverStart = motion->second.first;
      p.moverTurn = motion->second.second;
      p.moverShift = now.position - p.moverStart.position;
      // The collider's present position in the mover's frame, held fixed along the sweep so that
      // it follows an arc and ends at its real pose.
      p.rel = Rotated(p.end.position - now.position, -now.angle);
      p.relAngle = p.end.angle - now.angle;
      // An upper bound for any point of the shape: the shift plus the arc at the farthest radius.
      // A full turn with rel 100 long and reach 10 gives 6.28 * 110, about 691.
      maxTravel =
          std::max(maxTravel, glm::length(p.moverShift) + std::abs(p.moverTurn) * (glm::length(p.rel) + e.reach));
    } else {
      maxTravel = std::max(maxTravel, glm::length(p.end.position - p.start.position) +
                                          std::abs(Wrap(p.end.angle - p.start.angle)) * e.reach);
    }
    minFeature = std::min(minFeature, e.feature);
    plans.push_back(p);
  }

  // Each sub-step covers at most half the narrowest width among all colliders, unless kMaxSubSteps
  // cuts the count. Travel 691 and width 20 ask for 691 / 10, rounded up to 70. Without travel, or
  // with a zero or infinite width, one step is made.
  int steps = 1;
  if (maxTravel > 0.0f && minFeature > 0.0f && std::isfinite(minFeature))
    steps = static_cast<int>(
        std::clamp(std::ceil(maxTravel / (0.5f * minFeature)), 1.0f, static_cast<float>(kMaxSubSteps)));
  _lastSubSteps = steps;

  for (int s = 1; s <= steps; ++s) {
    const float f = static_cast<float>(s) / static_cast<float>(steps);
    for (Plan& p : plans) {
      Pose at;
      if (p.onMover) {
        const float a = p.moverStart.angle + f * p.moverTurn;
        at.position = p.moverStart.position + f * p.moverShift + Rotated(p.rel, a);
        at.angle = a + p.relAngle;
      } else {
        at.position = p.start.position + f * (p.end.position - p.start.position);
        at.angle = p.start.angle + f * Wrap(p.end.angle - p.start.angle);
      }
      p.entry->body->SetTransform(b2Vec2(at.position.x / kUnitsPerMeter, at.position.y / kUnitsPerMeter), at.angle);
      p.entry->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    m.world.Step(0.0f, 1, 1);  // no time passes: only the overlaps are brought up to date
    // Listeners run only after Step has returned, because Box2D locks its world during callbacks
    // and adding a collider creates a body.
    std::vector<Impl::Event> events;
    events.swap(m.events);
    for (const Impl::Event& ev : events) {
      auto a = m.entries.find(ev.a), b = m.entries.find(ev.b);
      if (a == m.entries.end() || b == m.entries.end()) continue;
      // Either side may be destroyed by an earlier listener of this step.
      Ref<Collider2D> ca = a->second.collider, cb = b->second.collider;
      if (!ca || !cb || a->second.removed || b->second.removed) continue;
      if (ev.begin) {
        ca->OnTriggerEnter2D.Raise(*cb);
        // The first listener may have destroyed either collider, so both are checked again.
        if (ca && cb) cb->OnTriggerEnter2D.Raise(*ca);
      } else {
        ca->OnTriggerExit2D.Raise(*cb);
        if (ca && cb) cb->OnTriggerExit2D.Raise(*ca);
      }
    }
  }
  // Stores the pose read at the start of this Step, so a move made by a listener is swept next
  // time.
  for (Plan& p : plans) p.entry->last = p.end;
}

}  // namespace engine
