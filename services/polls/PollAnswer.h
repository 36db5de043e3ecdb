#pragma once
// One answer row of the poll popup.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class PollAnswer : public engine::Component {
 public:
  void SetData(const std::string& text, const std::string& icon, int i);
  /// The row's button: raises OnClickedEvent with this row.
  void OnClicked();

  int ID = 0;
  engine::Callback<PollAnswer&> OnClickedEvent;

  // Editor data.
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Image> _icon;
};
