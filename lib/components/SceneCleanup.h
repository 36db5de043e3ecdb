#pragma once
// A trigger that destroys a list of objects the first time something with its tag enters.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Taloro::Components {

class SceneCleanup : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  // Editor data.
  std::vector<engine::Ref<engine::Object>> _objectsToDestroyList;
  std::string _tagToCheck;
};

}  // namespace Taloro::Components
