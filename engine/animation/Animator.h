#pragma once
// Animation controller parameters (bool, trigger, float, int) and a speed. The game sets
// them; the front end turns them into motion.
#include <map>
#include <string>
#include <vector>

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

 private:
  std::map<std::string, bool> _bools;
  std::map<std::string, float> _floats;
  std::map<std::string, int> _ints;
  std::map<std::string, bool> _triggers;
  std::vector<std::string> _history;
};

}  // namespace engine
