#pragma once
// Animation controller parameters (bool, trigger, float, int) and a speed, and the playback
// of simple clips that the parameters choose: the game sets the parameters, the animator
// moves, turns, scales and colours the object's named children, and the renderer draws them.
// Without clips it only keeps the parameters.
#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool v) { _bools[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { _floats[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v) { _ints[name] = v; }
  int GetInteger(const std::string& name) const;
  /// Fires a trigger: it stays set until the front end consumes it (or it is reset).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  /// Front ends: take a fired trigger, clearing it.
  bool ConsumeTrigger(const std::string& name);
  /// Every trigger fired so far, in order (tests read this).
  const std::vector<std::string>& TriggerHistory() const { return _history; }

  float speed = 1.0f;

  // ---- Playback ----
  void AddClip(AnimationClip clip);
  /// The clip played when no rule below applies.
  std::string defaultClip;
  /// Plays `clip` while the bool parameter is true.
  void PlayWhile(const std::string& boolParameter, const std::string& clip);
  /// Plays `clip` once from its start when the trigger fires (taking the trigger); after a
  /// clip that does not loop, its last pose holds.
  void PlayOnTrigger(const std::string& trigger, const std::string& clip);
  const std::string& CurrentClip() const { return _current; }
  float ClipTime() const { return _clipTime; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Binding {
    Ref<Object> target;
    AnimatedProperty property;
    glm::vec4 rest{0.0f};
  };
  const AnimationClip* Find(const std::string& name) const;
  void Switch(const std::string& clip);
  void Apply(const AnimationClip& clip, float t);
  Binding* Bind(const AnimationTrack& track);
  void RestorePose();

  std::vector<AnimationClip> _clips;
  std::vector<std::pair<std::string, std::string>> _whileRules;
  std::vector<std::pair<std::string, std::string>> _triggerRules;
  std::vector<Binding> _bindings;
  std::string _current;
  std::string _oneShot;  ///< a triggered clip that holds until a bool rule or trigger takes over
  float _clipTime = 0.0f;
  std::map<std::string, bool> _bools;
  std::map<std::string, float> _floats;
  std::map<std::string, int> _ints;
  std::map<std::string, bool> _triggers;
  std::vector<std::string> _history;
};

}  // namespace engine
