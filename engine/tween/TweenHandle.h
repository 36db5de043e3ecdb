#pragma once
// Weak handle to one running tween, with its chainable settings.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tweens;
struct TweenSlot;

/// Restart jumps back to the start value at each loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

/// Tests inactive once its tween completed or was killed, or the tween service is gone;
/// every call on an inactive handle does nothing. Settings apply from the tween's next step,
/// so set them right after creating it (as a chain: `tw.MoveY(o, 5, 1).SetEase(...)`).
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  /// Stops the tween where it is; with complete, it first jumps to its end value and runs
  /// its completion callback.
  void Kill(bool complete = false);

  TweenHandle& SetEase(Ease ease);
  /// Seconds before the tween starts (once, not per loop). The start value is read when
  /// the delay is over, so a delayed tween starts from wherever the target is then.
  TweenHandle& SetDelay(float seconds);
  /// count: how many times to play (1 by default); -1 plays forever.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs on the real frame time: time scale 0 does not freeze it.
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  /// Runs once, after the last loop wrote the end value (or on Kill(true)); never for a
  /// tween stopped by a kill without completion or by its target going away. Chaining
  /// tweens one after another is done by starting the next one here.
  TweenHandle& OnComplete(std::function<void()> callback);

  /// Loops played to their end so far.
  int CompletedLoops() const;

 private:
  friend class Tweens;
  TweenHandle(Ref<Tweens> owner, std::uint32_t index, std::uint32_t generation)
      : _owner(std::move(owner)), _index(index), _generation(generation) {}
  TweenSlot* Slot() const;

  Ref<Tweens> _owner;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
