#pragma once
// Handle of an asynchronous scene load.
#include <string>

namespace engine {

class SceneLoad {
 public:
  explicit SceneLoad(std::string name) : _name(std::move(name)) {}
  const std::string& SceneName() const { return _name; }
  /// True once the new scene is active.
  bool IsDone() const { return _done; }
  /// 0 until the load activates, 1 when it is done.
  float Progress() const { return _done ? 1.0f : 0.0f; }
  /// True when the load could not happen (unknown scene, a scene whose data is bad).
  bool Failed() const { return _failed; }
  const std::string& Error() const { return _error; }

 private:
  friend class World;
  std::string _name;
  bool _done = false;
  bool _failed = false;
  std::string _error;
};

}  // namespace engine
