// The scene renderer's pictures (only where a display is available): the ground's patterns,
// the depth of a hole's wall, and food that falls into a hole drawn over its inside.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "app/desktop/RunWindowed.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Builds small worlds with a camera, a light and a ground, renders them through RunWindow and
// checks brightness and colour at chosen points of the world. Shot::Take renders and loads the
// picture, the camera's WorldToScreenPoint turns a world point into a pixel for this screen size,
// and Shot::At reads that pixel. The size here therefore has to match the picture's, or the
// samples land in the wrong place. The tests are skipped when no display is set in the
// environment.
constexpr glm::vec2 kScreen(1280.0f, 720.0f);

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

/// The window's picture of the world after two frames, as RGB in [0, 1].
class Shot {
 public:
  // Returns false when the window run fails or the picture can't be loaded. The PNG is removed
  // before the load is checked, so a picture that can't be read is not left behind either.
  bool Take(engine::World& world, const std::string& name) {
    app::WindowRunSettings settings;
    settings.frames = 2;
    settings.screenshotPath = (fs::path(::testing::TempDir()) / ("vimmo-render-" + name + ".png")).string();
    if (app::RunWindow(world, settings) != 0) return false;
    int n = 0;
    unsigned char* data = stbi_load(settings.screenshotPath.c_str(), &_w, &_h, &n, 3);
    fs::remove(settings.screenshotPath);
    if (!data) return false;
    _rgb.assign(data, data + static_cast<std::size_t>(_w) * static_cast<std::size_t>(_h) * 3);
    stbi_image_free(data);
    return true;
  }
  glm::vec3 At(glm::vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, _w - 1), y = std::clamp(static_cast<int>(p.y), 0, _h - 1);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_w) + static_cast<std::size_t>(x)) * 3;
    return glm::vec3(_rgb[i], _rgb[i + 1], _rgb[i + 2]) / 255.0f;
  }

 private:
  int _w = 0, _h = 0;
  std::vector<unsigned char> _rgb;
};

// The weights add up to 1, so white gives 1 and a grey gives its own value; the thresholds below
// are on that scale.
float Brightness(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f)); }

// Adds the light as well, so a world needs only this and a ground to be lit. The position is set
// before LookAt because the direction depends on where the camera stands. The returned camera
// belongs to the world.
engine::Camera& AddCamera(engine::World& world, glm::vec3 at, glm::vec3 lookAt) {
  engine::Object& o = world.CreateObject("Camera");
  o.GetTransform().SetPosition(at);
  o.GetTransform().LookAt(lookAt);
  world.CreateObject("Sun").AddComponent<engine::Light>();
  return o.AddComponent<engine::Camera>();
}

engine::GroundRenderer& AddGround(engine::World& world) {
  engine::Object& ground = world.CreateObject("Ground");
  // One unit high and centred at -0.5, the ground has its top at y = 0, the height at which the
  // tests sample it.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.GetTransform().SetLocalScale({60.0f, 1.0f, 60.0f});
  return ground.AddComponent<engine::GroundRenderer>(glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
}

TEST(SceneRenderer, EachGroundPatternShowsOnTheGroundAndTheCheckerWithoutAColourIsPlain) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset); try xvfb-run";
  const struct {
    engine::GroundPattern pattern;
    const char* name;
    // Whether brightness should vary over the ground. It is false for the checker because
    // AddGround passes a single colour, so there is no second one to alternate with.
    bool patterned;
  } cases[] = {{engine::GroundPattern::Checker, "checker", false},
               {engine::GroundPattern::Planks, "planks", true},
               {engine::GroundPattern::Tiles, "tiles", true},
               {engine::GroundPattern::Cloth, "cloth", true}};
  // The samples of each picture are taken in the same order, so index i is the same ground point
  // in all of them.
  std::vector<std::vector<float>> pictures;
  for (const auto& c : cases) {
    engine::World world;
    const engine::Camera& cam = AddCamera(world, {0.0f, 8.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
    engine::GroundRenderer& ground = AddGround(world);
    ground.pattern = c.pattern;
    ground.checkerSize = 1.5f;
    Shot shot;
    ASSERT_TRUE(shot.Take(world, c.name)) << c.name;
    // Brightness over a patch of ground round the middle of the view.
    std::vector<float> samples;
    // The step of 0.13 does not divide the checker size of 1.5 evenly, so the samples fall on
    // different parts of a square from one to the next.
    for (float x = -4.0f; x <= 4.0f; x += 0.13f)
      for (float z = -3.0f; z <= 3.0f; z += 0.13f)
        samples.push_back(Brightness(shot.At(glm::vec2(cam.WorldToScreenPoint({x, 0.0f, z}, kScreen)))));
    // The spread between the darkest and the brightest sample tells a pattern from a plain ground
    // without knowing where its lines run.
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    if (c.patterned)
      EXPECT_GT(*hi - *lo, 0.12f) << c.name << ": the pattern shows";
    else
      EXPECT_LT(*hi - *lo, 0.03f) << c.name << ": one even colour";
    EXPECT_GT(*lo, 0.15f) << c.name << ": the ground is lit, not black";
    pictures.push_back(std::move(samples));
  }
  // No two patterns draw the same picture.
  for (std::size_t a = 1; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      // Mean difference per sample, compared with 0.02. The outer loop starts at 1 because picture
      // 0 is the plain checker.
      float difference = 0.0f;
      for (std::size_t i = 0; i < pictures[a].size(); ++i) difference += std::abs(pictures[a][i] - pictures[b][i]);
      EXPECT_GT(difference / static_cast<float>(pictures[a].size()), 0.02f) << cases[a].name << " / " << cases[b].name;
    }
}

TEST(SceneRenderer, AHolesWallDarkensTowardsTheBottomAndWhatFallsInShowsInside) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset); try xvfb-run";
  engine::World world;
  const engine::Camera& cam = AddCamera(world, {0.0f, 6.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
  AddGround(world);
  engine::Object& holeObject = world.CreateObject("Hole");
  holeObject.GetTransform().SetLocalScale(glm::vec3(4.0f));
  auto& hole = holeObject.AddComponent<engine::HoleCutout>();
  // Read after the scale is set, so that the sample points below follow the hole's real size.
  const float r = hole.WorldRadius();
  // A glowing cube sunk into the near half of the opening, wholly below the ground.
  engine::Object& fallen = world.CreateObject("Fallen");
  // With a side of 0.5 the cube reaches from y = -0.85 to -0.35. Negative z is the near half
  // because the camera stands at z = -6.
  const glm::vec3 fallenAt(0.0f, -0.6f, -0.5f * r);
  fallen.GetTransform().SetPosition(fallenAt);
  fallen.GetTransform().SetLocalScale(glm::vec3(0.5f));
  // With a black base colour and a green glow the cube should look pure green however the light
  // falls on it.
  fallen.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, glm::vec4(0, 0, 0, 1))
      .EditMaterial()
      .emissive = {0.0f, 1.0f, 0.0f};

  Shot shot;
  ASSERT_TRUE(shot.Take(world, "hole"));
  // The far wall seen through the opening: just under the rim, and a radius further down.
  const glm::vec3 nearTheRim = shot.At(glm::vec2(cam.WorldToScreenPoint({0.0f, -0.25f, r}, kScreen)));
  const glm::vec3 deepDown = shot.At(glm::vec2(cam.WorldToScreenPoint({0.0f, -r, r}, kScreen)));
  EXPECT_GT(Brightness(nearTheRim), Brightness(deepDown) + 0.1f) << "the wall has depth";
  EXPECT_LT(Brightness(deepDown), 0.12f) << "deep down the hole is dark";
  // A quarter unit above the centre is the middle of the cube's top face, which the camera looks
  // down on.
  const glm::vec3 green = shot.At(glm::vec2(cam.WorldToScreenPoint(fallenAt + glm::vec3(0, 0.25f, 0), kScreen)));
  EXPECT_LT(glm::length(green - glm::vec3(0, 1, 0)), 0.15f) << "the fallen food is drawn over the hole's inside";
}

}  // namespace
}  // namespace apptest
