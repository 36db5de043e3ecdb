#include "engine/animation/Animator.h"

namespace engine {

namespace {
template <class M, class V>
V Lookup(const M& m, const std::string& k, V def) {
  auto it = m.find(k);
  return it == m.end() ? def : it->second;
}
}  // namespace

bool Animator::GetBool(const std::string& name) const { return Lookup(_bools, name, false); }
float Animator::GetFloat(const std::string& name) const { return Lookup(_floats, name, 0.0f); }
int Animator::GetInteger(const std::string& name) const { return Lookup(_ints, name, 0); }

void Animator::SetTrigger(const std::string& name) {
  _triggers[name] = true;
  _history.push_back(name);
}
void Animator::ResetTrigger(const std::string& name) { _triggers[name] = false; }
bool Animator::IsTriggerSet(const std::string& name) const { return Lookup(_triggers, name, false); }
bool Animator::ConsumeTrigger(const std::string& name) {
  auto it = _triggers.find(name);
  if (it == _triggers.end() || !it->second) return false;
  it->second = false;
  return true;
}

}  // namespace engine
