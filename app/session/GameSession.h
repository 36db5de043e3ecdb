#pragma once
// One run of the game: a world with the real services (preferences in the data directory,
// analytics file, trace) and the game's scenes registered, started in the entry scene.
#include <memory>
#include <string>

#include "app/cli/Options.h"
#include "engine/core/Status.h"
#include "engine/scene/World.h"

namespace app {

class GameSession {
 public:
  /// Sets up services and scenes; fails with a message naming the file or directory.
  engine::Status Open(const Options& options);
  /// Loads the first scene: the entry scene, or a level when --level was given.
  engine::Status Begin(const Options& options);

  engine::World& World() { return *_world; }
  const std::string& DataDir() const { return _dataDir; }
  const std::string& AssetsDir() const { return _assetsDir; }

 private:
  std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
  std::string _dataDir;
  std::string _assetsDir;
};

}  // namespace app
