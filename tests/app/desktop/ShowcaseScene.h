/*
 * Fills a world with a level-like scene and hands back, through a Showcase, what a caller needs to
 * aim at it. BuildShowcase reads the hole's centre and the sky colour from the Showcase, then
 * fills in the radius, the camera and the button. The hole is made before the food because the
 * food grid leaves out places near it, using the radius the cutout reports. Once the world runs,
 * Sink moves the falling food and clicks on the start button are counted in the Showcase.
 */
#pragma once
// A small level-like scene for looking at the front end: a checkered ground with a hole,
// food of every shape around it (one falling in), a light, a camera, a heads-up display
// with a timer, a progress bar and a button, a floating text, and the joystick.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace apptest {

/// Moves its object straight down at a fixed speed (a stand-in for falling into the hole).
class Sink : public engine::Component {
 public:
  float speed = 1.5f;
  // Scaled by the frame time, so the speed does not depend on the frame rate: at 60 frames a
  // second it sinks 0.025 per frame. Nothing stops it at a depth.
  void Update() override { GetTransform().Translate({0.0f, -speed * GetTime().deltaTime, 0.0f}); }
};

// The pointers are null until BuildShowcase has run and then point to components that belong to
// the world, so they must not be used after it is gone. Changing holeCenter or sky has an effect
// only before that call.
struct Showcase {
  glm::vec3 holeCenter{0.0f, 0.0f, 1.0f};
  float holeRadius = 1.25f;
  glm::vec4 sky{0.62f, 0.86f, 0.99f, 1.0f};
  engine::Camera* camera = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

inline void BuildShowcase(engine::World& world, Showcase& show) {
  using engine::PrimitiveShape;
  engine::Object& camObject = world.CreateObject("Camera");
  camObject.GetTransform().SetPosition({0.0f, 10.5f, -8.5f});
  camObject.GetTransform().LookAt({0.0f, 0.0f, 2.0f});
  show.camera = &camObject.AddComponent<engine::Camera>();
  show.camera->fieldOfView = 50.0f;
  show.camera->backgroundColor = show.sky;

  engine::Object& sun = world.CreateObject("GameplayLight");
  sun.GetTransform().SetEulerAngles({55.0f, -35.0f, 0.0f});
  sun.AddComponent<engine::Light>();
  engine::Object& finish = world.CreateObject("FinishingLight");
  auto& finishLight = finish.AddComponent<engine::Light>();
  finishLight.color = {1.0f, 0.2f, 0.2f};
  // The second light stays off; if it were used all the same, its red colour would tint the scene.
  finishLight.SetEnabled(false);

  engine::Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.GetTransform().SetLocalScale({40.0f, 1.0f, 60.0f});
  // Two colours are given here, so the checker pattern shows.
  auto& g = ground.AddComponent<engine::GroundRenderer>(glm::vec4(0.99f, 0.86f, 0.72f, 1.0f),
                                                        glm::vec4(1.0f, 0.93f, 0.82f, 1.0f));
  g.checkerSize = 2.0f;

  engine::Object& hole = world.CreateObject("Hole");
  hole.GetTransform().SetPosition(show.holeCenter);
  hole.GetTransform().SetLocalScale(glm::vec3(2.5f));
  auto& cut = hole.AddComponent<engine::HoleCutout>();
  cut.rimColor = {0.55f, 0.4f, 1.0f, 1.0f};
  // Replaces the default with the cutout's own radius. This has to come after the scale is set and
  // before the food loop, which uses it.
  show.holeRadius = cut.WorldRadius();

  const glm::vec4 palette[] = {{1.0f, 0.42f, 0.45f, 1.0f}, {1.0f, 0.78f, 0.25f, 1.0f}, {0.45f, 0.85f, 0.45f, 1.0f},
                               {0.35f, 0.7f, 1.0f, 1.0f},  {0.8f, 0.5f, 1.0f, 1.0f},   {1.0f, 0.6f, 0.3f, 1.0f}};
  const PrimitiveShape shapes[] = {PrimitiveShape::Box,     PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                   PrimitiveShape::Capsule, PrimitiveShape::Cone,   PrimitiveShape::Torus};
  // Counts only the food actually placed, so the names have no gaps and the shapes keep their turn
  // when a place is skipped.
  int n = 0;
  // A grid of 10 by 13 places, 1.3 apart, from -7.8 to 7.8 in x and from -2.6 to 9.1 in z.
  for (int z = -2; z <= 7; ++z)
    for (int x = -6; x <= 6; ++x) {
      const glm::vec3 at(static_cast<float>(x) * 1.3f, 0.0f, static_cast<float>(z) * 1.3f);
      // Keeps a free ring of 0.9 round the rim, measured on the ground plane. With a radius of
      // 1.25 the limit is 2.15: the place at 0, 1.3 is 0.3 from the centre and is skipped, while
      // 2.6, 1.3 is about 2.62 away and gets food.
      if (glm::length(glm::vec2(at.x, at.z) - glm::vec2(show.holeCenter.x, show.holeCenter.z)) < show.holeRadius + 0.9f)
        continue;
      const PrimitiveShape shape = shapes[n % 6];
      engine::Object& food = world.CreateObject("Food" + std::to_string(n));
      // Scaled by the same 0.7 as the object, so that raising it by half.y stands it on the
      // ground; a half height of 0.5 becomes 0.35.
      const glm::vec3 half = engine::PrimitiveHalfExtents(shape) * 0.7f;
      food.GetTransform().SetPosition(at + glm::vec3(0.0f, half.y, 0.0f));
      food.GetTransform().SetLocalScale(glm::vec3(0.7f));
      // Spreads the turns without random numbers, so the scene is the same each time: 0, 37, 74,
      // then 111 % 90 = 21 degrees.
      food.GetTransform().SetEulerAngles({0.0f, static_cast<float>(n * 37 % 90), 0.0f});
      // Adding n / 6 shifts the colours by one after each round of shapes. Food 0 is a box in
      // colour 0 and food 6 a box in colour 1, so a shape comes in all six colours before they
      // repeat at 36.
      food.AddComponent<engine::MeshRenderer>(shape, palette[(n / 6 + n) % 6]);
      ++n;
    }
  engine::Object& falling = world.CreateObject("FallingFood");
  // About 0.36 from the hole's centre on the ground plane, well within the opening, and slightly
  // above the ground so that it sinks through it.
  falling.GetTransform().SetPosition(show.holeCenter + glm::vec3(0.3f, 0.2f, 0.2f));
  falling.GetTransform().SetLocalScale(glm::vec3(0.9f));
  falling.AddComponent<engine::MeshRenderer>(PrimitiveShape::Sphere, glm::vec4(1.0f, 0.35f, 0.5f, 1.0f));
  falling.AddComponent<Sink>();

  engine::Object& exp = world.CreateObject("ExpText");
  exp.GetTransform().SetPosition(show.holeCenter + glm::vec3(0.0f, 1.5f, 0.0f));
  // This label sits on an object placed in the world, with no UiRect and outside the canvas, and
  // serves as the floating text.
  exp.AddComponent<engine::Label>("+2.0").fontSize = 34.0f;

  engine::Object& canvas = world.CreateObject("HudCanvas");
  canvas.AddComponent<engine::Canvas>().sortOrder = 5;
  canvas.AddComponent<engine::UiRect>().Stretch();
  // Makes an object under the given parent's transform, so each part of the display hangs below
  // its panel and the panels below the canvas.
  auto child = [&](engine::Object& parent, const std::string& name) -> engine::Object& {
    return world.CreateObject(name, &parent.GetTransform());
  };
  engine::Object& bar = child(canvas, "TopBar");
  bar.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {560, 70}, {0, 18});
  bar.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.92f};
  engine::Object& timer = child(bar, "Timer");
  timer.AddComponent<engine::UiRect>().Place({0.0f, 0.5f}, {120, 60}, {20, 0});
  auto& timerLabel = timer.AddComponent<engine::Label>("0:42");
  timerLabel.color = {0.35f, 0.25f, 0.6f, 1.0f};
  timerLabel.fontSize = 34.0f;
  engine::Object& progress = child(bar, "Progress");
  progress.AddComponent<engine::UiRect>().Place({1.0f, 0.5f}, {380, 30}, {-20, 0});
  auto& slider = progress.AddComponent<engine::Slider>();
  slider.SetValue(0.6f);
  slider.fillColor = {0.55f, 0.4f, 1.0f, 1.0f};
  engine::Object& coins = child(canvas, "Coins");
  coins.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {190, 56}, {24, 24});
  coins.AddComponent<engine::Image>().color = {0.2f, 0.15f, 0.45f, 0.55f};
  engine::Object& coinIcon = child(coins, "CoinIcon");
  coinIcon.AddComponent<engine::UiRect>().Place({0.0f, 0.5f}, {48, 48}, {4, 0});
  coinIcon.AddComponent<engine::Image>().sprite = "icon_coin";
  engine::Object& coinCount = child(coins, "CoinCount");
  coinCount.AddComponent<engine::UiRect>().Place({1.0f, 0.5f}, {120, 50}, {-12, 0});
  auto& coinLabel = coinCount.AddComponent<engine::Label>("1,250");
  coinLabel.alignment = engine::TextAlign::Right;
  coinLabel.fontSize = 30.0f;
  engine::Object& gems = child(canvas, "Gems");
  gems.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {150, 56}, {24, 90});
  gems.AddComponent<engine::Image>().color = {0.2f, 0.15f, 0.45f, 0.55f};
  engine::Object& gemIcon = child(gems, "GemIcon");
  gemIcon.AddComponent<engine::UiRect>().Place({0.0f, 0.5f}, {44, 44}, {6, 0});
  gemIcon.AddComponent<engine::Image>().sprite = "icon_gem";
  engine::Object& gemCount = child(gems, "GemCount");
  gemCount.AddComponent<engine::UiRect>().Place({1.0f, 0.5f}, {90, 50}, {-12, 0});
  auto& gemLabel = gemCount.AddComponent<engine::Label>("35");
  gemLabel.alignment = engine::TextAlign::Right;
  gemLabel.fontSize = 30.0f;
  engine::Object& sizedUp = child(canvas, "SizedUp");
  sizedUp.AddComponent<engine::UiRect>().Place({0.5f, 0.3f}, {500, 80});
  auto& sizedUpLabel = sizedUp.AddComponent<engine::Label>("SIZED UP!");
  sizedUpLabel.fontSize = 56.0f;
  sizedUpLabel.color = {1.0f, 0.85f, 0.3f, 1.0f};
  engine::Object& start = child(canvas, "StartButton");
  start.AddComponent<engine::UiRect>().Place({0.5f, 0.86f}, {320, 86});
  start.AddComponent<engine::Image>().color = {0.3f, 0.78f, 0.45f, 1.0f};
  show.button = &start.AddComponent<engine::Button>();
  // The handler keeps a reference to the caller's Showcase, not a copy, so the Showcase must live
  // for as long as the button can be clicked.
  show.button->OnClick.Add([&show] { ++show.clicks; });
  engine::Object& caption = child(start, "StartButtonLabel");
  caption.AddComponent<engine::UiRect>().Stretch();
  caption.AddComponent<engine::Label>("TAP TO PLAY").fontSize = 32.0f;

  // The joystick gets an object of its own with no parent, so it does not depend on HudCanvas or
  // its sort order.
  engine::Object& joystick = world.CreateObject("JoystickCanvas");
  joystick.AddComponent<engine::FloatingJoystick>();
}

}  // namespace apptest
