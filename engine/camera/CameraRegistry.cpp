/*
 * Keeps a world's enabled virtual cameras and picks the live one by a fresh scan at each request.
 * The scan skips entries whose Ref has gone empty, and the next Register or Unregister drops them.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

namespace engine {

CameraRegistry& CameraRegistry::Of(World& world) {
  if (CameraRegistry* r = world.Find<CameraRegistry>()) return *r;
  return world.Install(std::make_unique<CameraRegistry>());
}

void CameraRegistry::Register(VirtualCamera& camera) {
  // Destroyed cameras may never have been unregistered (a world torn down without hooks).
  std::erase_if(_cameras, [&](const Entry& e) { return !e.camera || e.camera.Get() == &camera; });
  // The camera's old entry is gone by now, so registering again moves it to the newest order.
  _cameras.push_back({RefOf(&camera), ++_nextOrder});
}

void CameraRegistry::Unregister(VirtualCamera& camera) {
  std::erase_if(_cameras, [&](const Entry& e) { return !e.camera || e.camera.Get() == &camera; });
}

VirtualCamera* CameraRegistry::Live() const {
  VirtualCamera* best = nullptr;
  std::uint64_t bestOrder = 0;
  for (const Entry& e : _cameras) {
    VirtualCamera* c = e.camera.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Priorities 10, 20, 20 with orders 3, 1, 2 pick the third camera.
    if (!best || c->priority > best->priority || (c->priority == best->priority && e.enabledOrder > bestOrder)) {
      best = c;
      bestOrder = e.enabledOrder;
    }
  }
  return best;
}

}  // namespace engine
