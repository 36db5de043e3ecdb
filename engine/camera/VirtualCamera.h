#pragma once
// A virtual camera: a description of where a camera should be, computed by a pipeline of
// stages (body, aim, noise, finalize) that extensions hook into. It moves nothing on screen
// itself: the CameraBrain on the real camera takes the state of the live virtual camera (the
// active, enabled one of highest priority) and places its own object there.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/camera/CameraStage.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraExtension;
class Object;

/// The body: where the camera sits relative to its follow target.
struct CameraBody {
  glm::vec3 followOffset{0.0f, 10.0f, -10.0f};  ///< world space, from the follow target
  /// Per world axis, seconds to close all but 1% of a gap; 0 follows rigidly.
  glm::vec3 damping{0.0f};
};

/// Procedural shake; nothing moves while amplitudeGain is 0.
struct CameraNoise {
  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
  NoiseProfile profile;
};

class VirtualCamera final : public Component {
 public:
  /// Higher wins; among equals the one enabled last.
  int priority = 10;
  /// With a follow target the body places the camera at the target's position + followOffset
  /// and writes that to this object; without, the camera stays where this object is.
  Ref<Object> follow;
  /// With a look-at target the camera turns its forward axis (+z) towards it; without, it
  /// keeps this object's rotation.
  Ref<Object> lookAt;
  CameraBody body;
  CameraNoise noise;
  float fieldOfView = 60.0f;  ///< vertical, degrees

  /// Runs the pipeline once for a frame of deltaTime seconds. A camera not updated in the
  /// frame before starts afresh: no damping from a stale position.
  void UpdateCameraState(float deltaTime);
  /// The state of the last update.
  const CameraState& State() const { return _state; }

  /// An extension on another object; extensions on this object take part on their own.
  void AddExtension(CameraExtension& extension);
  void RemoveExtension(CameraExtension& extension);

  /// Whether this is the live camera of its world.
  bool IsLive() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

  CameraState _state;
  glm::vec3 _previousRawPosition{0.0f};
  bool _hasPrevious = false;
  std::int64_t _lastUpdateFrame = -1;
  double _noiseTime = 0.0;
  std::vector<Ref<CameraExtension>> _extensions;
};

}  // namespace engine
