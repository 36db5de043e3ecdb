#include "lib/ui/UIBounce.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void UIBounce::Start() {
  initialScale = GetTransform().LocalScale();
  StartSequence(Pulse());
}

engine::Sequence UIBounce::Pulse() {
  for (;;) {
    // A phase of no length cannot pulse, and handing over phases in one frame forever would
    // never end the frame: without a positive duration the element keeps its own scale.
    if (!(animationDuration > 0.0f)) {
      GetTransform().SetLocalScale(initialScale);
      co_await engine::wait::NextFrame();
      continue;
    }
    for (int phase = 0; phase < 2; ++phase) {
      const glm::vec3 from = phase == 0 ? initialScale : initialScale * 1.1f;
      const glm::vec3 to = phase == 0 ? initialScale * 1.1f : initialScale;
      float elapsed = 0.0f;
      for (;;) {
        elapsed += GetTime().deltaTime;
        const float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
        GetTransform().SetLocalScale(from + (to - from) * t);
        if (elapsed >= animationDuration) break;  // the next phase starts in this same frame
        co_await engine::wait::NextFrame();
      }
    }
  }
}
