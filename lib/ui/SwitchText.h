#pragma once
// Says what an on/off switch is set to: "ON" or "OFF" (and their colours) in a label, kept
// in step with the slider that serves as the switch (1 on, 0 off).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

namespace Taloro::UI {

class SwitchText : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override { _changed.Reset(); }

  engine::Ref<engine::Slider> _switch;
  engine::Ref<engine::Label> _label;
  std::string onText = "ON";
  std::string offText = "OFF";
  glm::vec4 onColor{0.45f, 1.0f, 0.5f, 1.0f};
  glm::vec4 offColor{1.0f, 0.55f, 0.55f, 1.0f};

 private:
  void Show(float value);
  engine::Connection _changed;
};

}  // namespace Taloro::UI
