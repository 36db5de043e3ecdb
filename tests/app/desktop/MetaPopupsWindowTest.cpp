// The skin shop and the fortune wheel in the window (only where a display is available): the
// popups opened from the level's warmup panel are drawn in their colours where the layout
// puts them.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "app/desktop/RunWindowed.h"
#include "app/session/GameSession.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Opens a popup in a running level and compares pixels of the rendered window with the expected
// colours. SetUp starts a session on level 1, Press clicks a button by its object's name, and Draw
// renders the world to a PNG and loads it into a Shot. Drawn builds the UI layout for a 1280 x 720
// window to find where an object lies, and Shot::At reads the colour there. The two agree only if
// the picture has that size, which is why the tests check its width before they sample.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  glm::vec3 At(glm::vec2 p) const {
    // A point outside the picture reads the nearest edge pixel. Pixels are packed three bytes
    // each, row after row: in a picture 1280 wide, pixel 10, 2 starts at (2 * 1280 + 10) * 3 =
    // 7710.
    const int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(static_cast<int>(p.y), 0, h - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

class MetaPopupsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp leaves it at once and keeps the test body from running, so no session is
    // opened without a display.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display; try xvfb-run";
    // One folder per test: ctest runs the tests side by side.
    dir = fs::path(::testing::TempDir()) /
          (std::string("vimmo-meta-window-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run would otherwise be there when the session opens its data
    // folder.
    fs::remove_all(dir);
    options.headless = true;
    options.ads = "fill=0";
    options.level = 1;
    options.dataDir = dir.string();
    ASSERT_TRUE(session.Open(options).ok());
    ASSERT_TRUE(session.Begin(options).ok());
    session.World().RunFor(1.0);
  }
  void TearDown() override { fs::remove_all(dir); }
  // False means either that no button has this name or that Click itself returned false; only the
  // first button with the name is tried.
  bool Press(const std::string& name) {
    for (auto* b : session.World().FindAll<engine::Button>())
      if (b->GetObject().Name() == name) return b->Click();
    return false;
  }
  Shot Draw(const std::string& name) {
    app::WindowRunSettings settings;
    settings.frames = 3;
    settings.screenshotPath = (fs::path(::testing::TempDir()) / ("vimmo-meta-" + name + ".png")).string();
    EXPECT_EQ(app::RunWindow(session.World(), settings), 0);
    Shot shot;
    int n = 0;
    // The last argument makes stb convert the picture to three channels, as Shot expects; n
    // receives the file's own channel count, which may differ.
    unsigned char* data = stbi_load(settings.screenshotPath.c_str(), &shot.w, &shot.h, &n, 3);
    EXPECT_NE(data, nullptr);
    if (data) {
      shot.rgb.assign(data, data + static_cast<std::size_t>(shot.w) * static_cast<std::size_t>(shot.h) * 3);
      stbi_image_free(data);
    }
    fs::remove(settings.screenshotPath);
    return shot;
  }
  /// Where the layout draws an object, on the 1280 x 720 window.
  engine::ScreenRect Drawn(const std::string& object) {
    engine::UiLayout layout;
    engine::BuildUiLayout(session.World(), {1280.0f, 720.0f}, layout);
    for (const auto& item : layout.items)
      if (item.object && item.object->Name() == object) return item.bounds;
    ADD_FAILURE() << object << " is not drawn";
    return {};
  }
  // Distance between two colours with channels in 0 to 1. Being off by 0.1 in two channels gives
  // 0.14, which still passes a limit of 0.15.
  static float Off(glm::vec3 got, glm::vec3 want) { return glm::length(got - want); }

  fs::path dir;
  app::Options options;
  app::GameSession session;
};

TEST_F(MetaPopupsWindow, TheShopShowsEachSkinsColourAndTheSelectedBadge) {
  ASSERT_TRUE(Press("ShopButton"));
  const Shot shot = Draw("shop");
  ASSERT_EQ(shot.w, 1280);
  EXPECT_LT(Off(shot.At(Drawn("SkinRow1Icon").Center()), {0.45f, 0.9f, 0.3f}), 0.15f) << "skin_lime's row";
  EXPECT_LT(Off(shot.At(Drawn("SkinRow4Icon").Center()), {1.0f, 0.35f, 0.1f}), 0.15f) << "skin_lava's row";
  const glm::vec3 badge = shot.At(Drawn("SkinRow0SelectedLook").min + glm::vec2(6.0f, 6.0f));
  EXPECT_GT(badge.y, badge.x) << "the selected badge is green";
  EXPECT_GT(badge.y, badge.z);
}

TEST_F(MetaPopupsWindow, TheWheelShowsItsSlicesPointerAndSpinButton) {
  ASSERT_TRUE(Press("WheelButton"));
  const Shot shot = Draw("wheel");
  ASSERT_EQ(shot.w, 1280);
  // The wheel has not turned: slice 1 (blue) lies 24..48 degrees clockwise from the top.
  const glm::vec2 hub = Drawn("WheelHub").Center();
  const float r = (Drawn("WheelRim").Size().x * 0.5f - 32.0f) * 0.88f;  // the rim is 32 px wider than the slices
  // The middle of slice 1, between 24 and 48 degrees. Measured clockwise from the top, the sample
  // lies at hub + (0.59 r, -0.81 r); the cosine is negated because screen y grows downwards.
  const float a = glm::radians(36.0f);
  EXPECT_LT(Off(shot.At(hub + glm::vec2(r * std::sin(a), -r * std::cos(a))), {0.35f, 0.65f, 0.95f}), 0.2f);
  const glm::vec3 pointer = shot.At(Drawn("WheelPointer").Center());
  EXPECT_GT(pointer.x, 0.8f) << "the red pointer";
  EXPECT_LT(pointer.y, 0.5f);
  const glm::vec3 spin = shot.At(Drawn("SpinButton").Center() + glm::vec2(-90.0f, 0.0f));
  EXPECT_GT(spin.y, spin.x) << "the green spin button";
}

}  // namespace
}  // namespace apptest
