#pragma once
// The game running in the page: its session, the window loop the browser calls once per
// animation frame, and what the page's entry points report.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/WindowLoop.h"
#include "app/session/GameSession.h"
#include "engine/core/Event.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

struct BrowserGame {
  GameSession session;
  WindowRunSettings settings;
  std::unique_ptr<WindowLoop> loop;
  std::optional<int> exitCode;  ///< set once the run ended
  bool savesDirty = false;      ///< preferences written since the last sync to the browser's storage
  std::map<std::string, engine::PrefWrite> writes;  ///< the last write of each key, this session
  engine::Connection onWrite;
};

/// The game the page runs, or null before it started (the page's entry points read it).
BrowserGame* RunningGame();

}  // namespace app
