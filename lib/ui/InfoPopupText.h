#pragma once
// A floating text in the world: shows a title, drifts by a random offset while it fades,
// then removes itself. It keeps facing the camera.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "lib/components/ValueRanges.h"

namespace Taloro::UI {

class InfoPopupText : public engine::Component {
 public:
  void SetTitle(const std::string& title);
  void Update() override;
  void OnDisable() override;

  // Editor data.
  engine::Ref<engine::Label> _titleText;
  Components::FloatRange _yPositionChangeRange{0.5f, 1.0f};
  Components::FloatRange _xPositionChangeRange{-0.5f, 0.5f};
  Components::FloatRange _dissappearRange{0.8f, 1.2f};

 private:
  bool _drifting = false;
};

}  // namespace Taloro::UI
