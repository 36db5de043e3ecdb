#include "hole/feedback/FloatingText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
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

void FloatingText::Start() {
  _spawnedAt = GetTime().time;
  if (_fanOut > 0.0f) StepAside();
  if (_followView) StartSequence(FollowView());
  StartSequence(FadeInAndFloat());
}

namespace {
// Where the view's centre line meets the ground (y = 0): it moves with what the view follows,
// and stays put while the camera backs off along that line.
glm::vec3 ViewCentreOnGround(const engine::Transform& eye) {
  const glm::vec3 from = eye.Position();
  const glm::vec3 along = eye.Forward();
  if (std::abs(along.y) < 1e-4f) return from;
  return from + along * (-from.y / along.y);
}
}  // namespace

engine::Sequence FloatingText::FollowView() {
  const engine::Camera* camera = engine::Camera::Live(GetWorld());
  if (!camera) co_return;
  const engine::Ref<engine::Object> eye = camera->GetObject().SelfRef();
  glm::vec3 last = ViewCentreOnGround(eye->GetTransform());
  while (eye) {
    co_await engine::wait::NextFrame{};
    if (!eye) co_return;
    const glm::vec3 now = ViewCentreOnGround(eye->GetTransform());
    // Along the ground only: the rise owns the height.
    const glm::vec3 moved = now - last;
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(moved.x, 0.0f, moved.z));
    last = now;
  }
}

void FloatingText::StepAside() {
  // Slots of a burst: a row beside the first text (right, left, further right, further
  // left), then the rows below it: a row above would be where the texts below rise to. A
  // text takes the first slot no text of its kind still on screen holds.
  constexpr int kColumns = 5, kRows = 3;
  constexpr float kColumn[kColumns] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f};
  const engine::Camera* camera = engine::Camera::Live(GetWorld());
  if (!camera) return;
  std::vector<int> taken;
  for (const FloatingText* other : GetWorld().FindAll<FloatingText>())
    if (other != this && other->_slot >= 0 && other->GetObject().Name() == GetObject().Name() &&
        _spawnedAt - other->_spawnedAt < _fadeInTime + _duration)
      taken.push_back(other->_slot);
  _slot = 0;
  while (std::find(taken.begin(), taken.end(), _slot) != taken.end()) ++_slot;
  const int slot = _slot % (kColumns * kRows);
  const engine::Transform& eye = camera->GetTransform();
  const glm::vec3 at = GetTransform().Position();
  const float step = _fanOut * glm::distance(eye.Position(), at);
  const glm::vec3 right = eye.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = eye.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  GetTransform().SetPosition(
      at + (right * kColumn[slot % kColumns] * 1.8f + up * -static_cast<float>(slot / kColumns)) * step);
}

engine::Sequence FloatingText::FadeOut() {
  const float wait = std::max(0.0f, _duration - _fadeOutTime);
  co_await engine::wait::Seconds(wait);
  float elapsed = 0.0f;
  while (elapsed < _fadeOutTime) {
    elapsed += GetTime().deltaTime;
    const float alpha = 1.0f - std::clamp(elapsed / _fadeOutTime, 0.0f, 1.0f);
    if (textLabel) textLabel->color = glm::vec4(glm::vec3(textColor), alpha);
    co_await engine::wait::NextFrame{};
  }
}

engine::Sequence FloatingText::FadeInAndFloat() {
  float elapsed = 0.0f;
  while (elapsed < _fadeInTime) {
    elapsed += GetTime().deltaTime;
    const float alpha = std::clamp(elapsed / _fadeInTime, 0.0f, 1.0f);
    if (textLabel) textLabel->color = glm::vec4(glm::vec3(textColor), alpha);
    co_await engine::wait::NextFrame{};
  }
  if (_fadeOutTime > 0.0f) StartSequence(FadeOut());
  engine::World& world = GetWorld();
  engine::Object& self = GetObject();
  engine::Tweens::Of(world)
      .LocalMoveY(self, GetTransform().LocalPosition().y + _floatDistance, _duration)
      .OnComplete([&world, ref = self.SelfRef()] {
        if (ref) world.Destroy(*ref);
      });
}
