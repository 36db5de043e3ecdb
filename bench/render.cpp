// What a frame of level 30 costs in the window, drawn by the game's own renderers into a real
// OpenGL context: the simulation (the world's step), the scene (gathering the draw lists and
// drawing them) and the interface (layout and Dear ImGui's drawing), each timed up to a
// glFinish so the driver's work lands in the part that asked for it. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render
// With Mesa's software renderer, LP_NUM_THREADS=1 draws on one thread as a weak device would.
#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiDrawer.h"
#include "app/platform/Gl.h"
#include "app/platform/GlslVersion.h"
#include "app/session/GameSession.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiLayout.h"
#include "flow/level/GameController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLevel = 30;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

/// CPU time of the whole process, the driver's drawing threads included.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// A window with an OpenGL 3.3 core context, Dear ImGui on it and the game's two drawers.
class Window {
 public:
  bool Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failed(error, "cannot start SDL video");
    _sdl = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    _window = SDL_CreateWindow("bench_render", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_OPENGL);
    if (!_window) return Failed(error, "cannot open a window");
    _context = SDL_GL_CreateContext(_window);
    if (!_context) return Failed(error, "cannot create an OpenGL 3.3 context");
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(0);  // measure the drawing, not the display's pace
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    _imgui = true;
    ImGui::GetIO().IniFilename = nullptr;
    drawer.LoadFonts();
    _imguiSdl = ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    _imguiGl = ImGui_ImplOpenGL3_Init(app::GlslVersionLine());
    if (!_imguiSdl || !_imguiGl) return Failed(error, "cannot start Dear ImGui's backends");
    scene = std::make_unique<app::SceneRenderer>();
    if (auto st = scene->Init(); !st) {
      error = st.error();
      return false;
    }
    return true;
  }

  ~Window() {
    if (_imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (_imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (_imgui) ImGui::DestroyContext();
    scene.reset();  // its GL objects go while their context is current
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdl) SDL_Quit();
  }

  void Swap() { SDL_GL_SwapWindow(_window); }

  std::unique_ptr<app::SceneRenderer> scene;
  app::UiDrawer drawer;

 private:
  bool Failed(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  bool _sdl = false, _imgui = false, _imguiSdl = false, _imguiGl = false;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
};

/// Level 30 of the game in play, in a fresh data folder.
class Level {
 public:
  Level() {
    char pattern[] = "/tmp/vimmo-bench-render-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    _data = pattern;
    app::Options options;
    options.dataDir = _data.string();
    options.level = kLevel;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    session = std::make_unique<app::GameSession>();
    if (auto st = session->Open(options); !st) Abort(st.error());
    if (auto st = session->Begin(options); !st) Abort(st.error());
    auto* controller = session->World().FindFirst<GameController>();
    if (!controller) Abort("level " + std::to_string(kLevel) + " has no game controller");
    controller->OnStartGameplayClicked();
  }
  ~Level() {
    session.reset();
    std::error_code ignored;
    fs::remove_all(_data, ignored);
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  std::unique_ptr<app::GameSession> session;

 private:
  static void Abort(const std::string& why) {
    std::fprintf(stderr, "bench_render: %s\n", why.c_str());
    std::abort();
  }
  fs::path _data;
};

/// One frame as the window makes it, its three parts timed.
struct FrameParts {
  double simulation = 0.0, scene = 0.0, interface = 0.0;
};

class FrameRunner {
 public:
  explicit FrameRunner(Window& window) : _window(window) {}

  FrameParts Frame(engine::World& world) {
    FrameParts parts;
    const auto start = Clock::now();
    world.Step(kFrameTime);
    const auto stepped = Clock::now();
    engine::CollectRenderFrame(world, static_cast<float>(kWidth) / static_cast<float>(kHeight), _frame);
    _window.scene->Draw(_frame, kWidth, kHeight);
    glFinish();
    const auto drawn = Clock::now();
    engine::BuildUiLayout(world, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, _layout);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _window.drawer.Draw(_layout, *ImGui::GetBackgroundDrawList(), nullptr);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _interfaceTriangles = ImGui::GetDrawData()->TotalIdxCount / 3;
    glFinish();
    const auto done = Clock::now();
    _window.Swap();
    parts.simulation = Seconds(start, stepped);
    parts.scene = Seconds(stepped, drawn);
    parts.interface = Seconds(drawn, done);
    return parts;
  }

  const engine::RenderFrame& LastFrame() const { return _frame; }
  int InterfaceTriangles() const { return _interfaceTriangles; }

 private:
  Window& _window;
  engine::RenderFrame _frame;
  engine::UiLayout _layout;
  int _interfaceTriangles = 0;
};

/// Level 30 in play. Argument 0: the hole stands at its start, every frame draws the same
/// picture (the fastest frame is then the cost on an idle machine); 1: the hole circles
/// slowly, so what is drawn changes as in a real game.
void BM_Level30Frame(benchmark::State& state) {
  const bool circling = state.range(0) != 0;
  Window window;
  std::string error;
  if (!window.Open(error)) {
    state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    return;
  }
  Level level;
  engine::World& world = level.session->World();
  FrameRunner runner(window);
  // The level's first second: the start-up's settling out of the measure.
  for (int i = 0; i < 60; ++i) runner.Frame(world);
  FrameParts total;
  double fastest = 1e9;
  long long frames = 0;
  const double cpuStart = ProcessSeconds();
  for (auto _ : state) {
    // Round a circle every two seconds: every run sees the same frames.
    const float angle = 6.2831853f * static_cast<float>(frames % 120) / 120.0f;
    if (circling) world.GetInput().SetJoystick({std::sin(angle), std::cos(angle)});
    const FrameParts p = runner.Frame(world);
    state.SetIterationTime(p.simulation + p.scene + p.interface);
    fastest = std::min(fastest, p.simulation + p.scene + p.interface);
    total.simulation += p.simulation;
    total.scene += p.scene;
    total.interface += p.interface;
    ++frames;
  }
  const double cpu = ProcessSeconds() - cpuStart;
  world.GetInput().SetJoystick({0.0f, 0.0f});
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  state.counters["simulation_ms"] = 1e3 * total.simulation / n;
  state.counters["scene_ms"] = 1e3 * total.scene / n;
  state.counters["interface_ms"] = 1e3 * total.interface / n;
  // What the frame costs in all, whatever else the machine runs: a loaded machine stretches
  // the frame's wall time, not this.
  state.counters["cpu_ms"] = 1e3 * cpu / n;
  state.counters["fastest_ms"] = 1e3 * fastest;
  state.counters["drawn"] = static_cast<double>(runner.LastFrame().OpaqueCount());
  state.counters["interface_triangles"] = runner.InterfaceTriangles();
  state.counters["shadows"] = static_cast<double>(runner.LastFrame().shadows.size());
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) +
                 ", LP_NUM_THREADS=" + (threads ? threads : "default"));
}
BENCHMARK(BM_Level30Frame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
