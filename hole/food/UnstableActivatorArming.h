#pragma once
// Keeps a standing activator box off until the hole first comes within reach of it, then
// switches its trigger on for one physics step: the held items standing inside are reported
// as entering it and come loose together, so a pile keeps its shape until the hole reaches
// it. After that step the trigger goes off for good: left on, an item kicked up out of the
// box would be kicked again each time it fell back in.
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/scene/Component.h"

class UnstableActivatorArming : public engine::Component {
 public:
  enum class Phase { Waiting, Armed, Spent };

  /// Takes the box trigger of its own object when none is set, and switches it off.
  void Awake() override;
  void FixedUpdate() override;

  Phase CurrentPhase() const { return _phase; }
  /// Whether the hole's centre is within reach of the box's footprint on the ground.
  bool HoleInReach() const;

  /// The trigger this arms; the box's place and size on the ground are read from it.
  engine::Ref<engine::BoxCollider> _trigger;
  /// The hole whose arrival arms the box.
  engine::Ref<engine::HoleOpening> _hole;
  /// Reach from the hole's centre, in radii of its opening: it grows with the hole.
  float _reachInOpeningRadii = 3.2f;

 private:
  Phase _phase = Phase::Waiting;
};
