/*
 * Drives the engine world in an SDL2 window with OpenGL and Dear ImGui. Open builds everything in
 * dependency order and keeps it in Resources, whose destructor undoes whatever part was reached,
 * so an early return needs no cleanup of its own. Frame then feeds input to the world, steps it,
 * draws the scene with the interface on top and decides whether this was the last frame. State
 * carries the clock, layout and exit code between calls. Call Open first and go on only if it
 * returns nothing; Pace relies on the timestamp Frame takes, and Finish turns the outcome into the
 * exit code.
 */
#include "app/desktop/WindowLoop.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/desktop/DebugWindow.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/ServiceOverlays.h"
#include "app/desktop/UiDrawer.h"
#include "app/headless/Script.h"
#include "app/platform/Gl.h"
#include "app/platform/GlslVersion.h"
#include "app/session/DebugPass.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiLayout.h"

namespace app {

namespace {

// Longest step the world takes at once: after a two-second stall it advances 50 ms, so game time
// falls behind rather than leaping.
constexpr float kMaxFrameTime = 1.0f / 20.0f;
constexpr float kFirstFrameTime = 1.0f / 60.0f;

// Exit code 1 means the run could not start or went wrong; Open returns 2 for a bad script or
// screenshot path.
int Fail(const std::string& message) {
  std::fprintf(stderr, "vimmo: %s\n", message.c_str());
  return 1;
}

void StyleDebugWindow() {
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8.0f;
  style.FrameRounding = 6.0f;
  style.WindowBorderSize = 0.0f;
}

/// The GL context this build draws with: 3.3 core on the desktop, ES 3.0 (WebGL 2) in the browser.
void AskForContext() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

/// Empty when the context can draw what the renderer asks, else why not.
std::string ContextProblem() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  // epoxy packs the version as major * 10 + minor, so 33 is 3.3 and 21 prints as "2.1". The query
  // needs a current context.
  if (epoxy_gl_version() >= 33) return {};
  return "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
         std::to_string(epoxy_gl_version() % 10);
#endif
}

}  // namespace

/// Everything that must be torn down in order, whatever way the run ends.
struct WindowLoop::Resources {
  // Each flag or handle is set only once its step has succeeded, so the destructor skips what was
  // not reached.
  bool sdl = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imgui = false;
  bool imguiSdl = false;
  bool imguiGl = false;
  std::unique_ptr<SceneRenderer> renderer;

  // Reverse order of creation: the renderer and the ImGui backends go while the GL context still
  // exists, the context before its window, SDL last.
  ~Resources() {
    renderer.reset();
    if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (imgui) ImGui::DestroyContext();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }
};

/// What lives from one frame to the next.
struct WindowLoop::State {
  std::optional<ScriptPlayer> script;
  UiDrawer drawer;
  ServiceOverlays overlays;
  DesktopInput input;
  engine::RenderFrame frame;
  engine::UiLayout layout;
  double startTime = 0.0;
  std::uint64_t frequency = 1;
  std::uint64_t last = 0;
  std::uint64_t frameStart = 0;
  float fps = 60.0f;
  long long frameIndex = 0;
  int exitCode = 0;
  bool stopped = false;
};

// Both arguments are held by reference and must outlive the loop.
WindowLoop::WindowLoop(engine::World& world, const WindowRunSettings& settings)
    : _world(world), _settings(settings), _state(std::make_unique<State>()) {}

WindowLoop::~WindowLoop() {
  // The state's drawers hold ImGui fonts: gone before the context.
  _state.reset();
  _res.reset();
}

std::optional<int> WindowLoop::Open() {
  State& s = *_state;
  if (!_settings.scriptPath.empty()) {
    std::vector<ScriptStep> steps;
    if (auto st = LoadScript(_settings.scriptPath, steps); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }
    s.script.emplace(std::move(steps));
  }
  // The picture is written only on the last frame; checking the path now fails before a whole run
  // is spent.
  if (!_settings.screenshotPath.empty())
    if (auto st = CheckWritable(_settings.screenshotPath); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }

  _res = std::make_unique<Resources>();
  Resources& res = *_res;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return Fail(std::string("cannot open a window: ") + SDL_GetError());
  res.sdl = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  AskForContext();

  res.window = SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                _settings.width, _settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!res.window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
  res.context = SDL_GL_CreateContext(res.window);
  if (!res.context) return Fail(std::string("cannot create an OpenGL context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(res.window, res.context);
  if (const std::string problem = ContextProblem(); !problem.empty()) return Fail(problem);
  SDL_GL_SetSwapInterval(1);
  // The 8 bits were only a request; this reads what the context really has. Falling short costs a
  // warning, not the run.
  int stencilBits = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
  if (stencilBits < 8)
    _world.GetLog().Warning("the window has no stencil buffer: the ground is drawn without its holes");

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  res.imgui = true;
  // Keeps ImGui from writing its imgui.ini into the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  StyleDebugWindow();
  if (!s.drawer.LoadFonts())
    _world.GetLog().Warning(std::string("font ") + UiDrawer::kFontPath +
                            " not found (Debian package fonts-dejavu-core): labels use the built-in font");
  else
    s.overlays.SetFont(s.drawer.FontFor(30.0f));
  // Both results are stored before the check, so if only one backend started, that one is still
  // shut down.
  res.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(res.window, res.context);
  res.imguiGl = ImGui_ImplOpenGL3_Init(GlslVersionLine());
  if (!res.imguiSdl || !res.imguiGl) return Fail("cannot start Dear ImGui's SDL2 / OpenGL 3 backends");

  res.renderer = std::make_unique<SceneRenderer>();
  if (auto st = res.renderer->Init(); !st) return Fail(st.error());
  EnsureDebugGui(_world);

  s.startTime = _world.GetTime().time;
  s.frequency = SDL_GetPerformanceFrequency();
  s.last = SDL_GetPerformanceCounter();
  return std::nullopt;
}

bool WindowLoop::Frame() {
  State& s = *_state;
  Resources& res = *_res;
  // A caller may call again after the end: nothing is stepped or drawn twice.
  if (s.stopped) return false;
  const engine::Time& time = _world.GetTime();
  bool stop = false;

  glm::ivec2 windowSize(_settings.width, _settings.height);
  SDL_GetWindowSize(res.window, &windowSize.x, &windowSize.y);
  // At least 1 by 1, so a window with no area cannot give a zero screen size.
  const glm::vec2 screen(static_cast<float>(std::max(windowSize.x, 1)), static_cast<float>(std::max(windowSize.y, 1)));
  _world.GetInput().SetScreenSize(screen);

  if (_settings.beforeFrame) _settings.beforeFrame(s.frameIndex);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // ImGui sees each event first, and its capture flags go along to the game's input. The layout
    // passed is the previous frame's, the one on screen when the user pressed; on the first frame
    // it is still empty.
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    s.input.Handle(e, _world, s.layout, screen, {io.WantCaptureMouse, io.WantCaptureKeyboard});
  }
  if (s.input.QuitRequested()) stop = true;
  s.input.BeforeFrame(_world);
  if (s.script) s.script->BeforeFrame(_world);

  const std::uint64_t now = SDL_GetPerformanceCounter();
  s.frameStart = now;
  float dt = static_cast<float>(static_cast<double>(now - s.last) / static_cast<double>(s.frequency));
  s.last = now;
  // The first frame has no previous frame to measure from; a fixed step makes every frame 1/60 s,
  // whatever the real clock says.
  if (s.frameIndex == 0 || _settings.fixedStep) dt = kFirstFrameTime;
  dt = std::clamp(dt, 0.0f, kMaxFrameTime);
  // Moving average: from 60, one 50 ms frame (20 fps) gives 60 * 0.95 + 20 * 0.05 = 58. A zero
  // step is skipped to avoid the division.
  if (dt > 0.0f) s.fps = s.fps * 0.95f + (1.0f / dt) * 0.05f;

  // --frames 0 draws the scene as it was loaded, without running a frame of it.
  const bool noFrames = _settings.frames && *_settings.frames <= 0;
  if (!noFrames) {
    _world.Step(dt);
    ++s.frameIndex;
  }
  // The index is already advanced here, so a limit of 3 stops on the third call; a limit of 0
  // stops at once.
  if (_settings.frames && s.frameIndex >= *_settings.frames) stop = true;
  // The small allowance absorbs rounding in the summed steps, which could otherwise cost one extra
  // frame.
  if (_settings.seconds && time.time - s.startTime + 1e-6 >= *_settings.seconds) stop = true;
  // A finished script ends the run only when no frame or time limit is set.
  if (s.script && !_settings.frames && !_settings.seconds && s.script->Finished()) stop = true;
  if (_settings.finished && _settings.finished()) stop = true;

  int drawW = 0, drawH = 0;
  // Pixels, which may differ from the window's screen units: the scene uses these, the interface
  // the latter.
  SDL_GL_GetDrawableSize(res.window, &drawW, &drawH);
  engine::CollectRenderFrame(_world, static_cast<float>(drawW) / static_cast<float>(std::max(drawH, 1)), s.frame);
  res.renderer->Draw(s.frame, drawW, drawH);

  engine::BuildUiLayout(_world, screen, s.layout);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // This list lies behind all ImGui windows, so the debug window covers the game's interface.
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  s.drawer.Draw(s.layout, background, s.input.Pointer().Held());
  for (const auto* joystick : _world.FindAll<engine::FloatingJoystick>()) s.drawer.DrawJoystick(*joystick, background);
  if (_world.DevMode()) DrawDebugWindow(_world, s.fps);
  s.overlays.Draw(_world);
  RunDebugPass(_world);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  // Read before the swap, after which the back buffer's contents are undefined.
  if (stop && !_settings.screenshotPath.empty()) {
    if (auto st = SaveFramebuffer(_settings.screenshotPath, drawW, drawH); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      s.exitCode = 1;
    }
  }
  SDL_GL_SwapWindow(res.window);
  s.stopped = stop;
  return !stop;
}

// At 60 fps the budget is 16.7 ms: 5 ms spent sleeps 11 ms (the fraction is cut), 15 ms spent
// sleeps none, being within the 2 ms margin. Time blocked in the swap counts as spent, so working
// vertical sync leaves nothing to sleep. Fixed-step runs go as fast as they can.
void WindowLoop::Pace() const {
  // Without a working vertical sync the loop would spin: keep to the target frame rate.
  const State& s = *_state;
  const int target = _world.GetTime().targetFrameRate > 0 ? _world.GetTime().targetFrameRate : 60;
  const double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - s.frameStart) / static_cast<double>(s.frequency);
  const double budget = 1.0 / target;
  if (!_settings.fixedStep && spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

int WindowLoop::Finish() {
  State& s = *_state;
  _world.Prefs().Flush();
  // Failed steps turn an otherwise good run into exit code 1; a failed screenshot has already set
  // it.
  if (s.script && s.script->Failures() > 0) {
    std::fprintf(stderr, "vimmo: %d script step(s) failed (see the log above)\n", s.script->Failures());
    s.exitCode = 1;
  }
  return s.exitCode;
}

// Falls back to the configured size while there is no window.
void WindowLoop::WindowSize(int& width, int& height) const {
  width = _settings.width;
  height = _settings.height;
  if (_res && _res->window) SDL_GetWindowSize(_res->window, &width, &height);
}

void WindowLoop::Resize(int width, int height) {
  if (_res && _res->window && width > 0 && height > 0) SDL_SetWindowSize(_res->window, width, height);
}

// Refers to the loop's own layout, which the next Frame rebuilds in place.
const engine::UiLayout& WindowLoop::Layout() const { return _state->layout; }

}  // namespace app
