#pragma once
// A trigger that gives its status to each carrier inside it and takes it back when the
// carrier leaves, or when the giver is switched off or destroyed.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "lib/components/IStatusable.h"

namespace Taloro::StatusSystem {

class TriggerStatusGiver : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

  std::size_t CarriersInside() const { return _inside.size(); }

  // Editor data.
  std::shared_ptr<const StatusBase> _status;

 private:
  struct Carrier {
    engine::Ref<engine::Component> component;  ///< the carrier, tested before each call
    IStatusable* statusable;
  };
  static IStatusable* StatusableOf(engine::Collider& other, engine::Component*& component);

  std::vector<Carrier> _inside;
};

}  // namespace Taloro::StatusSystem
