#pragma once
// Base of the scene systems that the state machine initialises with the game name, which
// each uses as the prefix of its preference keys.
#include <string>

#include "engine/scene/Component.h"

namespace Taloro {

class PluginSystem : public engine::Component {
 public:
  virtual void Initialize(const std::string& gamePrefix) { _gamePrefix = gamePrefix; }
  const std::string& GamePrefix() const { return _gamePrefix; }

 protected:
  std::string _gamePrefix;
};

}  // namespace Taloro
