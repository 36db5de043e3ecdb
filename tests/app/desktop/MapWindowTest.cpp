// The level map in the window (only where a display is available): the slot to play is drawn
// brighter than the won slots and the locked ones, and the marks of each are drawn where the
// layout puts them.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "app/desktop/RunWindowed.h"
#include "app/session/GameSession.h"
#include "engine/ui/UiLayout.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

float Luma(glm::vec3 c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

TEST(MapWindow, TheCurrentSlotIsTheBrightestAndTheMarksAreDrawn) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display; try xvfb-run";
  const fs::path dir = fs::path(::testing::TempDir()) / "vimmo-map-window";
  fs::remove_all(dir);
  app::Options options;
  options.headless = true;
  options.ads = "fill=0";
  options.dataDir = dir.string();
  app::GameSession session;
  ASSERT_TRUE(session.Open(options).ok());
  session.World().Prefs().SetInt("VimmoHoleTAL", 3);
  ASSERT_TRUE(session.Begin(options).ok());
  session.World().RunFor(1.5);

  app::WindowRunSettings settings;
  settings.frames = 3;
  settings.screenshotPath = (fs::path(::testing::TempDir()) / "vimmo-map-window.png").string();
  ASSERT_EQ(app::RunWindow(session.World(), settings), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(settings.screenshotPath.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> rgb(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  stbi_image_free(data);
  fs::remove(settings.screenshotPath);
  ASSERT_EQ(w, 1280);
  const auto at = [&](glm::vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, w - 1), y = std::clamp(static_cast<int>(p.y), 0, h - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  };

  engine::UiLayout layout;
  engine::BuildUiLayout(session.World(), {1280.0f, 720.0f}, layout);
  const auto drawn = [&](const std::string& name) -> engine::ScreenRect {
    for (const auto& item : layout.items)
      if (item.object && item.object->Name() == name && item.kind == engine::UiItemKind::Image) return item.bounds;
    ADD_FAILURE() << name << " is not drawn";
    return {};
  };
  // The face left of the number, clear of the gloss above it and the mark at the lower right.
  const auto face = [&](const std::string& slot) {
    const engine::ScreenRect r = drawn(slot);
    return at(r.Center() + glm::vec2(-0.5f, 0.12f) * r.Size() * 0.5f);
  };
  const float current = Luma(face("LevelSlot3"));
  EXPECT_GT(current, Luma(face("LevelSlot2")) + 0.1f) << "brighter than a won slot";
  EXPECT_GT(current, Luma(face("LevelSlot4")) + 0.1f) << "brighter than a locked slot";
  const glm::vec3 won = face("LevelSlot2");
  EXPECT_GT(won.y, won.x) << "a won slot is green";
  // The lock's body on the locked slot is golden.
  bool lockSeen = false;
  for (const auto& item : layout.items) {
    if (!item.image || !item.object) continue;
    const std::string parent = item.object->GetTransform().Parent()->GetObject().Name();
    if (item.image->sprite == "map_lock" && parent == "LevelSlot4") {
      lockSeen = true;
      const glm::vec3 body = at(item.bounds.Center() + glm::vec2(0.0f, 0.3f) * item.bounds.Size() * 0.5f);
      EXPECT_GT(body.x, 0.8f) << "the lock's golden body";
      EXPECT_LT(body.z, 0.4f);
    }
  }
  EXPECT_TRUE(lockSeen);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace apptest
