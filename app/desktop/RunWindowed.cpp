#include "app/desktop/RunWindowed.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/desktop/DebugWindow.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/ServiceOverlays.h"
#include "app/desktop/UiDrawer.h"
#include "app/headless/Autoplay.h"
#include "app/headless/Script.h"
#include "app/session/DebugPass.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiLayout.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"

namespace app {

namespace {

constexpr float kMaxFrameTime = 1.0f / 20.0f;
constexpr float kFirstFrameTime = 1.0f / 60.0f;

/// Everything that must be torn down in order, whatever way the run ends.
struct WindowResources {
  bool sdl = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool imgui = false;
  bool imguiSdl = false;
  bool imguiGl = false;
  std::unique_ptr<SceneRenderer> renderer;

  ~WindowResources() {
    renderer.reset();
    if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl) ImGui_ImplSDL2_Shutdown();
    if (imgui) ImGui::DestroyContext();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }
};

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

}  // namespace

int RunWindow(engine::World& world, const WindowRunSettings& settings) {
  std::optional<ScriptPlayer> script;
  if (!settings.scriptPath.empty()) {
    std::vector<ScriptStep> steps;
    if (auto st = LoadScript(settings.scriptPath, steps); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }
    script.emplace(std::move(steps));
  }
  if (!settings.screenshotPath.empty())
    if (auto st = CheckWritable(settings.screenshotPath); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }

  WindowResources res;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    return Fail(std::string("cannot open a window: ") + SDL_GetError());
  res.sdl = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  res.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!res.window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
  res.context = SDL_GL_CreateContext(res.window);
  if (!res.context) return Fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(res.window, res.context);
  if (epoxy_gl_version() < 33)
    return Fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10));
  SDL_GL_SetSwapInterval(1);
  int stencilBits = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
  if (stencilBits < 8)
    world.GetLog().Warning("the window has no stencil buffer: the ground is drawn without its holes");

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  res.imgui = true;
  ImGui::GetIO().IniFilename = nullptr;
  StyleDebugWindow();
  UiDrawer drawer;
  ServiceOverlays overlays;
  if (!drawer.LoadFonts())
    world.GetLog().Warning(std::string("font ") + UiDrawer::kFontPath +
                           " not found (Debian package fonts-dejavu-core): labels use the built-in font");
  else
    overlays.SetFont(drawer.FontFor(30.0f));
  res.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(res.window, res.context);
  res.imguiGl = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!res.imguiSdl || !res.imguiGl) return Fail("cannot start Dear ImGui's SDL2 / OpenGL 3 backends");

  res.renderer = std::make_unique<SceneRenderer>();
  if (auto st = res.renderer->Init(); !st) return Fail(st.error());
  EnsureDebugGui(world);

  DesktopInput input;
  engine::RenderFrame frame;
  engine::UiLayout layout;
  const engine::Time& time = world.GetTime();
  const double startTime = time.time;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  std::uint64_t last = SDL_GetPerformanceCounter();
  float fps = 60.0f;
  long long frameIndex = 0;
  int exitCode = 0;

  for (bool stop = false; !stop;) {
    glm::ivec2 windowSize(settings.width, settings.height);
    SDL_GetWindowSize(res.window, &windowSize.x, &windowSize.y);
    const glm::vec2 screen(static_cast<float>(std::max(windowSize.x, 1)), static_cast<float>(std::max(windowSize.y, 1)));
    world.GetInput().SetScreenSize(screen);

    if (settings.beforeFrame) settings.beforeFrame(frameIndex);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      const ImGuiIO& io = ImGui::GetIO();
      input.Handle(e, world, layout, screen, {io.WantCaptureMouse, io.WantCaptureKeyboard});
    }
    if (input.QuitRequested()) stop = true;
    input.BeforeFrame(world);
    if (script) script->BeforeFrame(world);

    const std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    if (frameIndex == 0 || settings.fixedStep) dt = kFirstFrameTime;
    dt = std::clamp(dt, 0.0f, kMaxFrameTime);
    if (dt > 0.0f) fps = fps * 0.95f + (1.0f / dt) * 0.05f;

    // --frames 0 draws the scene as it was loaded, without running a frame of it.
    const bool noFrames = settings.frames && *settings.frames <= 0;
    if (!noFrames) {
      world.Step(dt);
      ++frameIndex;
    }
    if (settings.frames && frameIndex >= *settings.frames) stop = true;
    if (settings.seconds && time.time - startTime + 1e-6 >= *settings.seconds) stop = true;
    if (script && !settings.frames && !settings.seconds && script->Finished()) stop = true;
    if (settings.finished && settings.finished()) stop = true;

    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(res.window, &drawW, &drawH);
    engine::CollectRenderFrame(world, static_cast<float>(drawW) / static_cast<float>(std::max(drawH, 1)), frame);
    res.renderer->Draw(frame, drawW, drawH);

    engine::BuildUiLayout(world, screen, layout);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    drawer.Draw(layout, background, input.Pointer().Held());
    for (const auto* joystick : world.FindAll<engine::FloatingJoystick>()) drawer.DrawJoystick(*joystick, background);
    if (world.DevMode()) DrawDebugWindow(world, fps);
    overlays.Draw(world);
    RunDebugPass(world);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    if (stop && !settings.screenshotPath.empty()) {
      if (auto st = SaveFramebuffer(settings.screenshotPath, drawW, drawH); !st) {
        std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
        exitCode = 1;
      }
    }
    SDL_GL_SwapWindow(res.window);

    // Without a working vertical sync the loop would spin: keep to the target frame rate.
    const int target = time.targetFrameRate > 0 ? time.targetFrameRate : 60;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    const double budget = 1.0 / target;
    if (!stop && !settings.fixedStep && spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }

  world.Prefs().Flush();
  if (script && script->Failures() > 0) {
    std::fprintf(stderr, "vimmo: %d script step(s) failed (see the log above)\n", script->Failures());
    exitCode = 1;
  }
  return exitCode;
}

int RunWindowed(GameSession& session, const Options& options) {
  WindowRunSettings settings;
  settings.frames = options.frames;
  settings.seconds = options.seconds;
  settings.screenshotPath = options.screenshotPath;
  settings.scriptPath = options.scriptPath;
  settings.fixedStep = options.fixedStep;
  settings.width = options.screenWidth;
  settings.height = options.screenHeight;
  if (!options.autoplay) return RunWindow(session.World(), settings);
  // Autoplay in the window: the same player as headless, at the window's pace, pressing only
  // what the player can see and reach.
  Autoplay player(options.levels, options.seed);
  player.SetHitTested(true);
  engine::World& world = session.World();
  settings.beforeFrame = [&player, &world](long long) { player.BeforeFrame(world); };
  settings.finished = [&player] { return player.Finished(); };
  const int code = RunWindow(world, settings);
  std::printf("autoplay: %d of %d levels, %d won, balance %.0f\n", player.LevelsDone(), options.levels, player.Wins(),
              Autoplay::Balance());
  return code;
}

}  // namespace app
