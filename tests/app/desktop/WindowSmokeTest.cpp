// The window for real (only where a display is available): the showcase scene drawn,
// checked pixel by pixel where it matters, and the executable's start without a display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <SDL2/SDL.h>

#include "app/desktop/RunWindowed.h"
#include "engine/scene/World.h"
#include "tests/app/desktop/ShowcaseScene.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// An RGB image held row by row from the top, three bytes a pixel with no padding between rows.
// At() drops the fraction of a position and clamps it to the nearest edge pixel, so a point
// outside the picture reads its border. It needs a loaded picture: with w or h at zero there is no
// valid range to clamp to.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  glm::vec3 At(glm::vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(static_cast<int>(p.y), 0, h - 1);
    // In a picture 1280 wide, the pixel (20, 40) starts at byte (40 * 1280 + 20) * 3 = 153660.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

bool LoadPicture(const std::string& path, Picture& out) {
  int n = 0;
  // The last argument makes stb_image deliver three channels whatever the file holds, which keeps
  // At()'s step of 3 right for a PNG with alpha too; n only receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 3);
  if (!data) return false;
  // The pixels are copied so that stb_image's buffer can be freed here and the Picture owns its
  // data.
  out.rgb.assign(data, data + static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 3);
  stbi_image_free(data);
  return true;
}

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

TEST(WindowSmoke, DrawsTheSceneWithItsHoleAndInterface) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset); try xvfb-run";
  engine::World world;
  Showcase show;
  BuildShowcase(world, show);
  // A glowing marker right of the middle: the picture must agree with the camera's maths.
  engine::Object& marker = world.CreateObject("Marker");
  const glm::vec3 markerAt(5.0f, 0.5f, -4.0f);
  marker.GetTransform().SetPosition(markerAt);
  // The base colour is black and only the emission is green, so light falling on the box should
  // hardly shift the colour that is compared with (0, 1, 0) below.
  auto& glow = marker.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, glm::vec4(0, 0, 0, 1));
  glow.EditMaterial().emissive = {0.0f, 1.0f, 0.0f};
  app::WindowRunSettings settings;
  settings.frames = 30;
  // VIMMO_SHOWCASE_PNG keeps the picture there for a look.
  const char* keep = std::getenv("VIMMO_SHOWCASE_PNG");
  settings.screenshotPath = keep ? keep : (fs::path(::testing::TempDir()) / "vimmo-showcase.png").string();
  // The picture is read only after the run has returned, so a failed run ends the test here.
  ASSERT_EQ(app::RunWindow(world, settings), 0);

  Picture pic;
  ASSERT_TRUE(LoadPicture(settings.screenshotPath, pic)) << settings.screenshotPath;
  // The size is asserted because the projections and fixed pixel positions below assume 1280 by
  // 720.
  ASSERT_EQ(pic.w, 1280);
  ASSERT_EQ(pic.h, 720);
  // Projected points serve directly as pixel positions, so the camera must count y downwards from
  // the top edge, as the picture's rows do.
  const glm::vec2 screen(1280.0f, 720.0f);
  // Inside the opening, a little towards the far wall: dark.
  const glm::vec2 inHole =
      glm::vec2(show.camera->WorldToScreenPoint(show.holeCenter + glm::vec3(0.6f, 0, 0.6f), screen));
  // The length covers all three channels: white measures about 1.73, and a grey passes only below
  // about 0.29 a channel.
  EXPECT_LT(glm::length(pic.At(inHole)), 0.5f) << "the ground is open at the hole";
  // The ground just outside the rim: bright and warm.
  const glm::vec3 ground = pic.At(glm::vec2(show.camera->WorldToScreenPoint({0.0f, 0.0f, -3.6f}, screen)));
  EXPECT_GT(ground.x, 0.6f);
  EXPECT_GT(ground.x, ground.z);
  const glm::vec3 markerOnScreen = show.camera->WorldToScreenPoint(markerAt, screen);
  // The marker has to land clearly right of the middle column, 640, so a mirrored projection is
  // noticed. The y limit keeps the point above the bottom edge, where At() would clamp it.
  ASSERT_GT(markerOnScreen.x, 700.0f);
  ASSERT_LT(markerOnScreen.y, 700.0f);
  EXPECT_LT(glm::length(pic.At(glm::vec2(markerOnScreen)) - glm::vec3(0, 1, 0)), 0.1f);
  // Far away the ground gives way to the sky.
  EXPECT_LT(glm::length(pic.At({20, 40}) - glm::vec3(show.sky)), 0.12f);
  // The start button is drawn in its colour.
  const glm::vec3 button = pic.At({640 - 130, 720 * 0.86f});
  // The sampled point (510, 619) is left of the button's middle, on the height where the mouse
  // test below clicks.
  EXPECT_GT(button.y, button.x);
  EXPECT_GT(button.y, button.z);
  // Only the temporary picture is deleted; one asked for through the variable stays.
  if (!keep) fs::remove(settings.screenshotPath);
}

TEST(WindowSmoke, ARaisedGroundInFrontOfAnOpeningStillCoversIt) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset); try xvfb-run";
  engine::World world;
  engine::Object& camObject = world.CreateObject("Camera");
  camObject.GetTransform().SetPosition({0.0f, 3.0f, -10.0f});
  camObject.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
  auto& cam = camObject.AddComponent<engine::Camera>();
  world.CreateObject("Sun").AddComponent<engine::Light>();
  engine::Object& ground = world.CreateObject("Ground");
  // Centred at -0.5 with a height of 1, the ground has its top at y = 0, the level of the opening.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.GetTransform().SetLocalScale({30.0f, 1.0f, 30.0f});
  ground.AddComponent<engine::GroundRenderer>(glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
  engine::Object& hole = world.CreateObject("Hole");
  hole.GetTransform().SetLocalScale(glm::vec3(4.0f));
  hole.AddComponent<engine::HoleCutout>();
  // A step up between the camera and the near half of the opening.
  engine::Object& step = world.CreateObject("Step");
  // The step's top is at 0.5 + 0.5 = 1 and it reaches from z = -5 to z = -3, so the point sampled
  // at (0, 1, -3.5) lies on it.
  step.GetTransform().SetPosition({0.0f, 0.5f, -4.0f});
  step.GetTransform().SetLocalScale({6.0f, 1.0f, 2.0f});
  step.AddComponent<engine::GroundRenderer>(glm::vec4(1.0f, 0.3f, 0.3f, 1.0f));

  app::WindowRunSettings settings;
  settings.frames = 2;
  settings.screenshotPath = (fs::path(::testing::TempDir()) / "vimmo-raised.png").string();
  ASSERT_EQ(app::RunWindow(world, settings), 0);
  Picture pic;
  ASSERT_TRUE(LoadPicture(settings.screenshotPath, pic));
  const glm::vec2 screen(1280.0f, 720.0f);
  const glm::vec3 onStep = pic.At(glm::vec2(cam.WorldToScreenPoint({0.0f, 1.0f, -3.5f}, screen)));
  EXPECT_GT(onStep.x, 0.5f) << "the step's top is drawn, not cut by the opening behind it";
  // The main ground is an even grey, so red has to lead green by a margin to show that the step
  // itself was hit.
  EXPECT_GT(onStep.x, onStep.y + 0.2f);
  // The sight line from the camera to this point passes z = -3 at a height of 3 - 3 * 7 / 11.2 =
  // 1.125, just over the step's top, so the step does not hide it.
  const glm::vec3 farSide = pic.At(glm::vec2(cam.WorldToScreenPoint({0.0f, 0.0f, 1.2f}, screen)));
  EXPECT_LT(glm::length(farSide), 0.6f) << "the opening beyond the step is open";
  fs::remove(settings.screenshotPath);
}

SDL_Event MouseButton(Uint32 type, glm::vec2 at) {
  // Zeroed first, so the fields not set below, such as the window id, are 0 and not leftover
  // memory.
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  return e;
}

// Carries only the absolute position; the relative movement and the held-button mask stay 0.
SDL_Event MouseMotion(glm::vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(at.x);
  e.motion.y = static_cast<Sint32>(at.y);
  return e;
}

TEST(WindowSmoke, ThePlayersMouseClicksButtonsAndDragsTheJoystick) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset); try xvfb-run";
  engine::World world;
  Showcase show;
  BuildShowcase(world, show);
  auto* joystick = world.FindFirst<engine::FloatingJoystick>();
  ASSERT_NE(joystick, nullptr);
  glm::vec2 axesWhileDragging(0.0f);
  app::WindowRunSettings settings;
  settings.frames = 12;
  // Pushes at most one event before a frame, so press, move and release reach the window in
  // separate frames. The captured locals outlive the run because RunWindow returns before they go
  // out of scope.
  settings.beforeFrame = [&](long long frame) {
    SDL_Event e{};
    switch (frame) {
      // The release comes 5 pixels right of the press and 2 below it, and the pair must still
      // count as one click.
      case 2: e = MouseButton(SDL_MOUSEBUTTONDOWN, {640, 620}); break;  // the start button
      case 3: e = MouseButton(SDL_MOUSEBUTTONUP, {645, 622}); break;
      case 5: e = MouseButton(SDL_MOUSEBUTTONDOWN, {300, 400}); break;  // open ground
      case 6: e = MouseMotion({300 + 45, 400}); break;
      case 8:
        // Read before the release is pushed, while the drag from frame 6 is still held.
        axesWhileDragging = joystick->Direction();
        e = MouseButton(SDL_MOUSEBUTTONUP, {345, 400});
        break;
      default: return;
    }
    SDL_PushEvent(&e);
  };
  ASSERT_EQ(app::RunWindow(world, settings), 0);
  EXPECT_EQ(show.clicks, 1);
  // The drag of 45 pixels straight to the right must read as half deflection on x and nothing on
  // y.
  EXPECT_NEAR(axesWhileDragging.x, 0.5f, 1e-3f);
  EXPECT_NEAR(axesWhileDragging.y, 0.0f, 1e-3f);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST(WindowSmoke, TheExecutableFailsCleanlyWithoutADisplay) {
  const fs::path data = fs::path(::testing::TempDir()) / "vimmo-nodisplay";
  // Both display variables are removed and the x11 driver is forced, so SDL cannot pick another
  // video driver and start anyway. popen captures standard output only, hence 2>&1 to bring the
  // error text along.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(VIMMO_BINARY) +
                          " --frames 1 --data-dir " + data.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buf[1024];
  while (size_t n = fread(buf, 1, sizeof(buf), p)) output.append(buf, n);
  // Closed after reading to the end of the output, as a child still writing could otherwise block
  // or be cut off. pclose then waits for it and returns its status.
  const int status = pclose(p);
  // A process killed by a signal has no exit code, so a crash fails here and is not mistaken for
  // an ordinary failure.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("cannot open a window"), std::string::npos) << output;
  fs::remove_all(data);
}

}  // namespace
}  // namespace apptest
