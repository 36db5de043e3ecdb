#include "lib/ui/InfoPopupText.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Taloro::UI {

void InfoPopupText::SetTitle(const std::string& title) {
  if (_titleText) _titleText->SetText(title);
  engine::World& world = GetWorld();
  auto& tweens = engine::Tweens::Of(world);
  const float duration = _dissappearRange.GetRandomValue(Rng());
  if (_titleText) tweens.Fade(*_titleText, 0.0f, duration);
  const glm::vec3 to = GetTransform().Position() + glm::vec3(_xPositionChangeRange.GetRandomValue(Rng()),
                                                             _yPositionChangeRange.GetRandomValue(Rng()), 0.0f);
  _drifting = true;
  tweens.Move(GetObject(), to, duration).OnComplete([&world, self = engine::RefOf(this)] {
    if (!self) return;
    engine::Tweens::Of(world).KillTweensOf(self->GetObject());
    world.Destroy(self->GetObject());
  });
}

// Tweens stop silently when their object is switched off, so the drift's end would never
// come: a text switched off mid-drift is removed at once instead of lingering forever.
void InfoPopupText::OnDisable() {
  if (!_drifting || IsDestroyed() || GetObject().IsDestroyed()) return;
  _drifting = false;
  GetWorld().Destroy(GetObject());
}

void InfoPopupText::Update() {
  auto* camera = engine::Camera::Live(GetWorld());
  if (!camera) return;
  engine::Transform& t = GetTransform();
  const glm::vec3 toCamera = camera->GetTransform().Position() - t.Position();
  if (glm::dot(toCamera, toCamera) < 1e-10f) return;
  t.LookAt(t.Position() + toCamera);
}

}  // namespace Taloro::UI
