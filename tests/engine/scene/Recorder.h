#pragma once
// A component that writes every hook it receives into a shared journal, with optional
// actions to run inside each hook, for tests of the frame order and the lifecycle.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"

namespace enginetest {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  /// The lines so far, leaving the journal empty.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

class Recorder : public engine::Component {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder(Journal& journal, std::string name, int* destructed = nullptr)
      : _journal(&journal), _name(std::move(name)), _destructed(destructed) {}
  ~Recorder() override {
    if (_destructed) ++*_destructed;
  }

  void Awake() override { Hook("Awake", onAwake); }
  void OnEnable() override { Hook("OnEnable", onEnable); }
  void Start() override { Hook("Start", onStart); }
  void FixedUpdate() override {
    if (recordFixed) Hook("FixedUpdate", onFixedUpdate);
  }
  void Update() override { Hook("Update", onUpdate); }
  void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
  void OnDisable() override { Hook("OnDisable", onDisable); }
  void OnDestroy() override { Hook("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool hasFocus) override { _journal->Add(_name + ":Focus" + (hasFocus ? "1" : "0")); }

  const std::string& Name() const { return _name; }
  Journal& GetJournal() const { return *_journal; }

  /// Fixed steps fall between frames unevenly at 1/60 s; most tests leave them out.
  bool recordFixed = false;
  Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

 private:
  void Hook(const char* hook, const Action& action) {
    _journal->Add(_name + ":" + hook);
    if (action) action(*this);
  }
  Journal* _journal;
  std::string _name;
  int* _destructed;
};

/// An object named `name` with one recorder of the same name.
inline Recorder& AddRecorded(engine::World& world, Journal& journal, const std::string& name,
                             engine::Transform* parent = nullptr, int* destructed = nullptr) {
  engine::Object& o = world.CreateObject(name, parent);
  return o.AddComponent<Recorder>(journal, name, destructed);
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace enginetest
