#pragma once
// Internal: which pairs of bodies touch, and the enter/exit events that follow from it.
//
// Bullet only looks at pairs with an awake body, so the state of a pair of sleeping bodies
// stays as it was. During a step the dispatcher reports each pair it processed (touching
// or not) and each pair it dropped or whose manifold went away; after the step a pair that
// was looked at but not seen touching has ended. Events are queued during the step and
// delivered after it, when Bullet is idle and components may change the world.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/core/Life.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace engine::detail {

struct Contact {
  PhysicsBody* body[2] = {nullptr, nullptr};
  Collider* collider[2] = {nullptr, nullptr};  ///< the colliders that touched first
  Contact* prev[2] = {nullptr, nullptr};       ///< links in each body's list
  Contact* next[2] = {nullptr, nullptr};
  std::int64_t seen = -1;     ///< last step it was seen touching
  std::int64_t checked = -1;  ///< last step it was queued for the end-of-step check
  bool trigger = false;
};

class ContactTracker {
 public:
  ContactTracker() = default;
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  void BeginStep(std::int64_t step) { _step = step; }
  /// Starts loading the pair's likely contact, to overlap with the narrow phase before
  /// PairProcessed reads it.
  static void Prefetch(const PhysicsBody& a, const PhysicsBody& b) {
    const PhysicsBody& few = a.contactCount <= b.contactCount ? a : b;
    if (few.contacts) __builtin_prefetch(few.contacts);
  }
  /// The pair went through the narrow phase this step.
  void PairProcessed(PhysicsBody& a, PhysicsBody& b, btCollisionAlgorithm& algorithm);
  /// The pair was skipped or lost its contact manifold this step.
  void PairDropped(PhysicsBody& a, PhysicsBody& b);
  /// Ends the pairs that were looked at and not seen touching.
  void EndStep();
  /// Delivers the queued events to the components.
  void Dispatch();

  /// The body was moved by hand: each of its contacts ends after this step unless the step
  /// sees it touching (moving drops the pairs' contact points, which would report nothing).
  void Recheck(PhysicsBody& body);
  /// Drops a body's contacts without events (the body leaves the world).
  void Forget(PhysicsBody& body);
  /// The body lost one of its colliders: its contacts name another one, or end silently.
  void ColliderLeft(PhysicsBody& body, const Collider& collider);
  /// Calls fn with every body touching this one.
  void ForEachPartner(PhysicsBody& body, const std::function<void(PhysicsBody&)>& fn);
  std::size_t Count() const { return _contacts.size(); }
  void Clear();

 private:
  struct Key {
    const PhysicsBody* lo;
    const PhysicsBody* hi;
    bool operator==(const Key& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      const auto a = reinterpret_cast<std::uintptr_t>(k.lo);
      const auto b = reinterpret_cast<std::uintptr_t>(k.hi);
      return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
    }
  };
  enum class EventType { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    EventType type;
    Collider* collider[2];
    LifePtr life[2];
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            ///< towards side 0
    glm::vec3 relativeVelocity{0.0f};  ///< side 0 minus side 1
  };

  /// Up to this many contacts a body's own list is walked rather than the map searched.
  static constexpr std::uint32_t kListLookup = 8;

  static Key KeyOf(const PhysicsBody& a, const PhysicsBody& b) { return &a < &b ? Key{&a, &b} : Key{&b, &a}; }
  Contact* Find(const PhysicsBody& a, const PhysicsBody& b);
  void QueueCheck(Contact& c);
  void Link(Contact& c);
  void Unlink(Contact& c, int side);
  void Erase(Contact& c);
  void Queue(EventType type, Collider& a, Collider& b, const glm::vec3& point = glm::vec3(0.0f),
             const glm::vec3& normal = glm::vec3(0.0f), const glm::vec3& relativeVelocity = glm::vec3(0.0f));
  static bool Valid(const Event& e);
  void Deliver(const Event& e, int side);

  std::unordered_map<Key, Contact, KeyHash> _contacts;
  std::vector<Contact*> _toCheck;
  std::vector<Event> _events;
  btManifoldArray _manifolds;
  std::int64_t _step = 0;
};

}  // namespace engine::detail
