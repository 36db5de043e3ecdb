#pragma once
// A collider in the finishing scene that catches the dropped food models missing the pet.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
}

class FinishSceneInsurance : public engine::Component {
 public:
  /// The scene tag of the dropped food models.
  static constexpr const char* kModelTag = "CollectableModel";

  /// A single slot: assigning replaces the previous handler.
  engine::Callback<engine::Object&> OnInsuranceDetected;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
