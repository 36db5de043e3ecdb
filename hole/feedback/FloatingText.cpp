#include "hole/feedback/FloatingText.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void FloatingText::Awake() {
  textLabel = engine::RefOf(GetObject().GetComponent<engine::Label>());
  if (!textLabel) return;
  textColor = textLabel->color;
  // A text spawned during a frame is drawn at its end, before its fade starts next frame.
  textLabel->color.w = 0.0f;
}

void FloatingText::Start() { StartSequence(FadeInAndFloat()); }

engine::Sequence FloatingText::FadeInAndFloat() {
  float elapsed = 0.0f;
  while (elapsed < _fadeInTime) {
    elapsed += GetTime().deltaTime;
    const float alpha = std::clamp(elapsed / _fadeInTime, 0.0f, 1.0f);
    if (textLabel) textLabel->color = glm::vec4(glm::vec3(textColor), alpha);
    co_await engine::wait::NextFrame{};
  }
  engine::World& world = GetWorld();
  engine::Object& self = GetObject();
  engine::Tweens::Of(world)
      .LocalMoveY(self, GetTransform().LocalPosition().y + _floatDistance, _duration)
      .OnComplete([&world, ref = self.SelfRef()] {
        if (ref) world.Destroy(*ref);
      });
}
