#pragma once
// Shortly after the scene starts, moves the materials of the mask objects to the render
// queue that draws them after the ground's transparent effects.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class MaskObject : public engine::Component {
 public:
  static constexpr int kMaskRenderQueue = 3002;
  static constexpr double kDelay = 0.3;

  void Start() override;

  /// Each has a mesh renderer.
  std::vector<engine::Ref<engine::Object>> maskObj;

 private:
  engine::Sequence ApplyAfterDelay();
};
