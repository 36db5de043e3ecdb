#pragma once
// An opening in the ground colliders that follows its object: centred on the object's
// world position (x, z), with a radius that grows with the object's scale. Bodies that fit
// fall through the ground there (see PhysicsWorld::AddHoleOpening).
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class HoleOpening : public Component {
 public:
  ~HoleOpening() override;

  /// Radius at scale 1; 0.5 by default.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  /// Radius in world units: Radius() × the larger of the object's |lossy scale| x and z.
  float WorldRadius() const;
  /// The opening's handle in the physics world while enabled, else 0.
  HoleOpeningId Id() const { return _id; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  float _radius = 0.5f;
  PhysicsWorld* _physics = nullptr;
  HoleOpeningId _id = 0;
};

}  // namespace engine
