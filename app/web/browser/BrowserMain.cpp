// build-web/vimmo.html: the game in a browser page. The options come from the page's query
// string; each animation frame runs one frame of the window loop; preferences live in an
// IndexedDB-backed folder that is synced after the frames that wrote them.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/Options.h"
#include "app/web/QueryOptions.h"
#include "app/web/browser/BrowserGame.h"
#include "engine/scene/World.h"

namespace app {

namespace {

// The saves folder the page mounts (IDBFS) and fills from IndexedDB before main runs.
constexpr const char* kSaveDir = "/save";

BrowserGame* g_game = nullptr;

std::string QueryString() {
  const char* search = emscripten_run_script_string("window.location.search");
  return search ? std::string(search) : std::string();
}

void Report(int code) {
  const std::string call = "if (Module.vimmoExited) Module.vimmoExited(" + std::to_string(code) + ");";
  emscripten_run_script(call.c_str());
}

void SyncSaves(BrowserGame& game) {
  if (!game.savesDirty) return;
  game.savesDirty = false;
  // Every write is committed already; the checkpoint folds the log into the file the page stores.
  game.session.World().Prefs().Flush();
  emscripten_run_script("if (Module.vimmoSyncSaves) Module.vimmoSyncSaves();");
}

void FollowCanvas(BrowserGame& game) {
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int width = static_cast<int>(cssWidth), height = static_cast<int>(cssHeight);
  int current = 0, currentHeight = 0;
  game.loop->WindowSize(current, currentHeight);
  if (width > 0 && height > 0 && (width != current || height != currentHeight)) game.loop->Resize(width, height);
}

void Frame(void* arg) {
  auto& game = *static_cast<BrowserGame*>(arg);
  FollowCanvas(game);
  const bool more = game.loop->Frame();
  SyncSaves(game);
  if (more) return;
  emscripten_cancel_main_loop();
  game.exitCode = game.loop->Finish();
  game.savesDirty = true;
  SyncSaves(game);
  Report(*game.exitCode);
}

int Start() {
  QueryArguments query;
  if (auto st = QueryToArguments(QueryString(), query); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  for (const auto& key : query.ignored)
    std::fprintf(stderr, "vimmo: query string: %s is not an option of the page; ignored\n", key.c_str());
  std::vector<std::string> args = {"vimmo"};
  args.insert(args.end(), query.args.begin(), query.args.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());

  auto* game = new BrowserGame();  // lives as long as the page
  Options options;
  if (auto st = ParseOptions(static_cast<int>(argv.size()), argv.data(), options); !st) {
    std::fprintf(stderr, "vimmo: query string: %s\n", st.error().c_str());
    return 2;
  }
  options.dataDir = kSaveDir;
  if (auto st = game->session.Open(options); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  engine::World& world = game->session.World();
  game->onWrite = engine::Connect(world.Prefs().OnWrite, [game](const engine::PrefWrite& w) {
    game->savesDirty = true;
    game->writes[w.key] = w;
  });
  if (auto st = game->session.Begin(options); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  game->settings.scriptPath = options.scriptPath;
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
      cssWidth >= 1.0 && cssHeight >= 1.0) {
    game->settings.width = static_cast<int>(cssWidth);
    game->settings.height = static_cast<int>(cssHeight);
  }
  game->loop = std::make_unique<WindowLoop>(world, game->settings);
  if (auto code = game->loop->Open()) return *code;
  g_game = game;
  SyncSaves(*game);
  // The browser calls Frame at its display's rate; main returns into the page.
  emscripten_set_main_loop_arg(Frame, game, 0, 0);
  return 0;
}

}  // namespace

BrowserGame* RunningGame() { return g_game; }

}  // namespace app

int main() {
  const int code = app::Start();
  if (code != 0) app::Report(code);
  return code;
}
