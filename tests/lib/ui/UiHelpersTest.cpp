/*
 * Tests three small UI behaviours by stepping a world and reading transforms and labels: a looping
 * scale bounce, a popup text that drifts, fades and removes itself, and a label turned to match
 * the camera. The popup tests share MakeText, which supplies the camera that the popup turns
 * towards and pins its ranges. SetTitle has to follow, since it sets the text before the tests let
 * the drift run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "lib/ui/BillboardUI.h"
#include "lib/ui/InfoPopupText.h"
#include "lib/ui/UIBounce.h"
#include "tests/support/WorldFixture.h"

namespace {

using testing_support::WorldFixture;

class UiHelpersTest : public WorldFixture {};

TEST_F(UiHelpersTest, BounceGrowsByATenthAndComesBackThenRepeats) {
  engine::Object& o = world.CreateObject("Button");
  o.GetTransform().SetLocalScale(glm::vec3(2.0f));
  o.AddComponent<UIBounce>();  // 0.5 s per half
  struct Step {
    int frames;
    float expected;
  };
  // Frames of 1/60 s, the first one with the start hook: each row runs a quarter second more
  // (the turn-around frames are a frame or two into the next half).
  const Step steps[] = {{15, 2.1f}, {15, 2.2f}, {15, 2.1f}, {15, 2.0f}, {15, 2.1f}};
  for (const Step& s : steps) {
    // From scale 2.0 the peak is 2.2, reached in 0.5 s or 30 frames. 15 frames are half of that,
    // so the rows read 2.1, 2.2, 2.1, 2.0 and 2.1 again in the second round.
    Frames(s.frames);
    // A change of 0.2 in 30 frames averages about 0.0067 a frame, so 0.015 allows for two frames
    // of lag.
    EXPECT_NEAR(o.GetTransform().LocalScale().x, s.expected, 0.015f);  // within two frames
  }
}

TEST_F(UiHelpersTest, BounceOfNoDurationKeepsItsScaleAndTheFramesGoOn) {
  engine::Object& o = world.CreateObject("Button");
  world.Build([&] { o.AddComponent<UIBounce>().animationDuration = 0.0f; });
  const auto frame = world.GetTime().frameCount;
  Simulate(0.5);
  // Half a second is about 30 frames. Seeing more than 20 shows that a bounce of zero length does
  // not hold up the world's loop.
  EXPECT_GT(world.GetTime().frameCount, frame + 20);
  EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.0f));
}

class InfoPopupTextTest : public WorldFixture {
 protected:
  engine::Object& MakeText() {
    engine::Object& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    cam.AddComponent<engine::Camera>();
    engine::Object& o = world.CreateObject("Info");
    auto& label = o.AddComponent<engine::Label>();
    auto& info = o.AddComponent<Taloro::UI::InfoPopupText>();
    info._titleText = engine::RefOf(&label);
    // Both ends of each range are equal, which makes the random picks predictable: one second of
    // life, 2 along x and 1 along y.
    info._dissappearRange = {1.0f, 1.0f};
    info._xPositionChangeRange = {2.0f, 2.0f};
    info._yPositionChangeRange = {1.0f, 1.0f};
    return o;
  }
};

TEST_F(InfoPopupTextTest, DriftsFadesFacesTheCameraAndRemovesItself) {
  engine::Object& o = MakeText();
  // The reference turns false once the object is removed, whereas the plain reference o must not
  // be used after that point.
  const engine::Ref<engine::Object> ref = o.SelfRef();
  o.GetComponent<Taloro::UI::InfoPopupText>()->SetTitle("+5");
  EXPECT_EQ(o.GetComponent<engine::Label>()->Text(), "+5");
  Simulate(0.5);
  ASSERT_TRUE(ref);
  EXPECT_LT(o.GetComponent<engine::Label>()->color.w, 0.9f);
  EXPECT_GT(o.GetTransform().Position().x, 0.5f);
  const glm::vec3 toCamera = glm::normalize(glm::vec3(0, 5, -10) - o.GetTransform().Position());
  EXPECT_GT(glm::dot(o.GetTransform().Forward(), toCamera), 0.999f);
  // 0.5 + 0.6 = 1.1 s, just past the one second lifetime.
  Simulate(0.6);
  EXPECT_FALSE(ref) << "removed when the drift ends";
}

TEST_F(InfoPopupTextTest, SwitchedOffMidDriftItIsStillRemoved) {
  engine::Object& o = MakeText();
  const engine::Ref<engine::Object> ref = o.SelfRef();
  o.GetComponent<Taloro::UI::InfoPopupText>()->SetTitle("+5");
  Simulate(0.3);
  // Removal must not depend on the object staying active. 0.3 + 2.0 s is well past its lifetime.
  o.SetActive(false);
  Simulate(2.0);
  EXPECT_FALSE(ref);
}

TEST_F(UiHelpersTest, BillboardFacesTheCameraKeepingItsTiltAndCanTurnOver) {
  engine::Object& cam = world.CreateObject("Camera");
  cam.AddComponent<engine::Camera>();
  cam.GetTransform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)));
  const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
  for (bool inverse : {false, true}) {
    SCOPED_TRACE(inverse);
    engine::Object& label = world.CreateObject("Label");
    label.GetTransform().SetRotation(tilt);
    world.Build([&] { label.AddComponent<Taloro::UI::BillboardUI>()._inverseRotation = inverse; });
    Frames(1);
    // The label's own tilt is applied inside the camera's rotation, so it survives the turn. The
    // inverse option adds a half turn about the label's own z axis.
    glm::quat expected = cam.GetTransform().Rotation() * tilt;
    if (inverse) expected = expected * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(label.GetTransform().Rotation(), expected)), 0.9999f);
  }
}

}  // namespace
