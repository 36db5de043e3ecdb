#pragma once
// Marks an object whose 2D colliders (its own and its children's) move together, and records
// how far it turned: a wheel that turns a full circle in one slow frame still sweeps every
// trigger it passes, which the turned transform alone could not tell.
#include "engine/scene/Component.h"

namespace engine {

class Body2D : public Component {
 public:
  /// Turns the object about its own z axis by `degrees` (positive counter-clockwise) and adds
  /// the turn to the sweep the 2D triggers follow.
  void Rotate(float degrees);
  /// Degrees turned through Rotate since the triggers last followed.
  float PendingTurn() const { return _pendingTurn; }

 private:
  friend class Physics2D;
  float _pendingTurn = 0.0f;
};

}  // namespace engine
