#pragma once
// The tween service of a world: tweens of transforms and values, bound to a target object,
// advanced once per frame after the timed sequences (World::TweenStep) on the scaled frame
// time, or on the real frame time where a tween asks for it.
//
//   auto& tw = Tweens::Of(world);
//   tw.LocalMoveY(obj, obj.GetTransform().LocalPosition().y + 40, 1.0f)
//       .OnComplete([&world, ref = obj.SelfRef()] { if (ref) world.Destroy(*ref); });
//
// A tween stops silently, without its completion callback, when its target object is
// destroyed or switched off (or is already off when the tween would step). Tweens of one
// property of one object run side by side; the one created last writes last each frame.
// Sequences of tweens are chained through OnComplete: each completion starts the next tween,
// which takes its first step in the following frame.
//
// Tweens live in a pool: once the pool has grown to the number that run at once, creating
// and stepping tweens allocates nothing beyond the callbacks' own captures.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Life.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;
class Object;
class FadeGroup;
class Image;
class Label;
struct TweenSlot;
enum class TweenProperty : std::uint8_t;

/// How a rotation tween turns: along the shortest arc to the end orientation, or each Euler
/// angle on its own (so 0 to 720 spins twice).
enum class RotateMode { Shortest, Euler };

class Tweens {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// The service installed in the world; installs one when there is none yet.
  static Tweens& Of(World& world);

  // ---- Transforms (durations in seconds; the start value is read when the tween starts) --
  TweenHandle Move(Object& target, const glm::vec3& to, float duration);  ///< world position
  TweenHandle MoveX(Object& target, float to, float duration);
  TweenHandle MoveY(Object& target, float to, float duration);
  TweenHandle MoveZ(Object& target, float to, float duration);
  TweenHandle LocalMove(Object& target, const glm::vec3& to, float duration);
  TweenHandle LocalMoveX(Object& target, float to, float duration);
  TweenHandle LocalMoveY(Object& target, float to, float duration);
  TweenHandle LocalMoveZ(Object& target, float to, float duration);
  TweenHandle Scale(Object& target, const glm::vec3& to, float duration);  ///< local scale
  TweenHandle Scale(Object& target, float to, float duration);             ///< uniform
  /// World rotation to Euler angles in degrees.
  TweenHandle Rotate(Object& target, const glm::vec3& eulerDegrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
  TweenHandle LocalRotate(Object& target, const glm::vec3& eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Shortest);

  /// Punches: swing the local scale (or local position) out by `amount` and back around its
  /// start value, in half-swings that shrink linearly to nothing, and end exactly on the start
  /// value. vibrato: half-swings per second (at least two in all); elasticity 0..1: how far
  /// the backward half-swings go compared with the forward ones. Linear time unless an ease
  /// is set.
  TweenHandle PunchScale(Object& target, const glm::vec3& amount, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
  TweenHandle PunchPosition(Object& target, const glm::vec3& amount, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

  // ---- Values ---------------------------------------------------------------------------
  /// A float of the target (read with getter when the tween starts, written with setter).
  TweenHandle Float(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
  /// Alpha of a fade group, or the alpha of an image's or a label's colour. The tween also
  /// stops when the component itself is destroyed.
  TweenHandle Fade(FadeGroup& group, float to, float duration);
  TweenHandle Fade(Image& image, float to, float duration);
  TweenHandle Fade(Label& label, float to, float duration);
  /// A plain value from..to handed to onValue each step; with a target it is killed with
  /// the target like any other tween.
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue, Object* target = nullptr);
  TweenHandle Value(const glm::vec3& from, const glm::vec3& to, float duration,
                    std::function<void(const glm::vec3&)> onValue, Object* target = nullptr);

  // ---- Control --------------------------------------------------------------------------
  /// Stops every tween of the target; with complete, each jumps to its end value and runs its
  /// completion callback. Returns how many were stopped.
  int KillTweensOf(const Object& target, bool complete = false);
  void KillAll(bool complete = false);
  /// Running tweens of the target.
  int CountTweensOf(const Object& target) const;
  std::size_t ActiveCount() const { return _aliveCount; }

 private:
  friend class TweenHandle;

  TweenSlot& NewSlot(Object* target);
  TweenHandle HandleOf(const TweenSlot& s) const;
  TweenHandle Make(Object& target, TweenProperty property, std::uint8_t axes, const glm::vec3& to, float duration);
  TweenHandle MakePunch(Object& target, TweenProperty property, const glm::vec3& amount, float duration, int vibrato,
                        float elasticity);
  TweenSlot* SlotAt(std::uint32_t index, std::uint32_t generation) const;

  void Step(float deltaTime, float unscaledDeltaTime);
  void Advance(TweenSlot& s, double dt);
  bool TargetLive(const TweenSlot& s) const;
  void Begin(TweenSlot& s);
  void Apply(TweenSlot& s, float progress);
  void Finish(TweenSlot& s, bool applyEnd);
  void Retire(TweenSlot& s);
  void Compact();

  World& _world;
  LifePtr _life = MakeLife();
  std::vector<std::unique_ptr<TweenSlot>> _slots;
  std::vector<std::uint32_t> _active;  ///< slot indices in creation order
  std::vector<std::uint32_t> _free;
  std::size_t _aliveCount = 0;
  bool _stepping = false;
  Connection _stepConnection;
  Connection _deactivatedConnection;
};

}  // namespace engine
