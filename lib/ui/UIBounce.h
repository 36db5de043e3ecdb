#pragma once
// A gentle pulse of an interface element: its scale grows by a tenth and shrinks back, each
// half taking animationDuration seconds, for as long as the element lives.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class UIBounce : public engine::Component {
 public:
  void Start() override;

  float animationDuration = 0.5f;
  glm::vec3 initialScale{1.0f};

 private:
  engine::Sequence Pulse();
};
