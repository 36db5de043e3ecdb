#pragma once
// A labelled gate with a bonus or a penalty look.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class Gate : public engine::Component {
 public:
  /// Shows the title, in the bonus material when isBonus, else in the penalty material.
  void SetGateData(const std::string& title, bool isBonus);

  // Editor data.
  engine::Ref<engine::MeshRenderer> _gateVisual;
  engine::Ref<engine::Label> _title;
  engine::Material _penaltyMaterial;
  engine::Material _bonusMaterial;
};
