/*
 * Eases the camera's follow offset towards a target height and distance. Start takes the current
 * offset as the target, ZoomOut moves the target after a delay, and Update closes the gap a little
 * each frame.
 */
#include "hole/camera/CameraZoomOut.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "meta/upgrades/UpgradeSystem.h"

namespace {

// Returns the target itself once it is within maxDelta, so the value cannot overshoot and swing
// around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void CameraZoomOut::Start() {
  vCam = engine::RefOf(GetObject().GetComponent<engine::VirtualCamera>());
  if (!vCam) {
    GetLog().Error("CameraZoomOut on \"" + GetObject().Name() + "\" has no VirtualCamera on its object");
    return;
  }
  _transposer = &vCam->body;
  _targetDistance = _transposer->followOffset.z;
  _targetHeight = _transposer->followOffset.y;

  auto* upgrades = Taloro::UpgradeSystem::UpgradeSystem::Current.Get();
  if (!upgrades) {
    GetLog().Error("CameraZoomOut: no UpgradeSystem is initialised; the size upgrade's zoom is skipped");
    return;
  }
  // Integer division gives one zoom step per three levels: level 2 gives 0, level 7 gives 2.
  ZoomOut(upgrades->GetUpgradeLevel("Upgrade_size") / 3);
}

void CameraZoomOut::ZoomOut(int multiply) {
  // On an inactive object the request is dropped, not postponed.
  if (!GetObject().ActiveInHierarchy()) return;
  StartSequence(ZoomDelay(multiply));
}

engine::Sequence CameraZoomOut::ZoomDelay(int multiply) {
  co_await engine::wait::Seconds(kZoomDelay);
  // Changes the targets relative to their present values, so several calls add up.
  _targetDistance -= _zoomDistanceStep * static_cast<float>(multiply);
  _targetHeight += _zoomHeightStep * static_cast<float>(multiply);
}

void CameraZoomOut::Update() {
  engine::CameraBody* body = Body();
  if (!body) return;
  const float step = _zoomSpeed * GetTime().deltaTime;
  body->followOffset.y = MoveTowards(body->followOffset.y, _targetHeight, step);
  body->followOffset.z = MoveTowards(body->followOffset.z, _targetDistance, step);
}
