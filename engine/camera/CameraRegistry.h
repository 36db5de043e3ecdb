#pragma once
// The enabled virtual cameras of a world and which of them is live. Installed in the world by
// the first virtual camera that is enabled.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;
class World;

class CameraRegistry {
 public:
  /// The world's registry, installing one when there is none yet.
  static CameraRegistry& Of(World& world);

  /// Marks the camera as enabled now (the latest wins ties of priority).
  void Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);

  /// The active, enabled camera of highest priority; among equals the one enabled last.
  /// Priorities are read at the call, so changing one takes effect at once.
  VirtualCamera* Live() const;
  std::size_t Count() const { return _cameras.size(); }

 private:
  struct Entry {
    Ref<VirtualCamera> camera;
    std::uint64_t enabledOrder;
  };
  std::vector<Entry> _cameras;
  std::uint64_t _nextOrder = 0;
};

}  // namespace engine
