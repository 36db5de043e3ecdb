// Floating texts and objects: fade in where spawned, rise, and remove themselves.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "hole/feedback/FloatingObject.h"
#include "hole/feedback/FloatingText.h"
#include "tests/support/WorldFixture.h"

namespace {

class FloatingTextTest : public testing_support::WorldFixture {
 protected:
  // The tween service has to be in the world before any text is spawned.
  FloatingTextTest() { world.Install(std::make_unique<engine::Tweens>(world)); }

  static engine::Object& TextTemplate(engine::World& w) {
    engine::Object& o = w.CreateObject("Text");
    // The alpha is 1 here, yet a spawned text reads 0 straight away, because FloatingText hides it
    // on creation.
    o.AddComponent<engine::Label>("+2.0").color = {1.0f, 0.5f, 0.25f, 1.0f};
    o.AddComponent<FloatingText>();
    return o;
  }
};

TEST_F(FloatingTextTest, ATextFadesInOverThirtyFramesThenRisesAndIsGoneAfterOneAndAHalfSeconds) {
  // Lets some time pass, so the lifetime must be measured from the spawn and not from the start of
  // the world.
  Frames(3);
  const double spawned = world.GetTime().time;
  engine::Object& text = world.Instantiate(TextTemplate, {0.0f, 2.0f, 0.0f});
  // The ref turns false once the object is destroyed; the plain reference may only be used before
  // that.
  const engine::Ref<engine::Object> ref = text.SelfRef();
  auto* label = text.GetComponent<engine::Label>();
  EXPECT_EQ(label->color.w, 0.0f) << "not seen before its fade begins";

  // The fade starts with the text's first frame, before anything draws it.
  world.Step(1.0f / 60.0f);
  int framesToOpaque = 1;
  ASSERT_LT(label->color.w, 0.1f);
  // The limit of 100 frames keeps a fade that never finishes from hanging the test.
  while (label->color.w < 1.0f && framesToOpaque < 100) {
    EXPECT_FLOAT_EQ(text.GetTransform().Position().y, 2.0f) << "it stands still while it fades in";
    world.Step(1.0f / 60.0f);
    ++framesToOpaque;
  }
  // Thirty frames are 0.5 s, which leaves one second of the 1.5 s lifetime for the rise.
  EXPECT_NEAR(framesToOpaque, 30, 1);
  EXPECT_EQ(glm::vec3(label->color), glm::vec3(1.0f, 0.5f, 0.25f)) << "only the alpha fades";

  float highest = 0.0f;
  while (ref && world.GetTime().time - spawned < 3.0) {
    // Read before the step, since the object may be gone after it.
    highest = std::max(highest, ref->GetTransform().Position().y);
    world.Step(1.0f / 60.0f);
  }
  ASSERT_FALSE(ref);
  EXPECT_NEAR(world.GetTime().time - spawned, 1.5, 0.05);
  // The start height of 2 plus the default rise of 40.
  EXPECT_NEAR(highest, 42.0f, 0.05f) << "40 units up from where it was";
}

TEST_F(FloatingTextTest, TheAlphaStartsLowOnTheFirstFrame) {
  engine::Object& text = world.Instantiate(TextTemplate);
  world.Step(1.0f / 60.0f);
  // One frame of a thirty-frame fade, so the fade already advances in the frame it starts.
  EXPECT_NEAR(text.GetComponent<engine::Label>()->color.w, 1.0f / 30.0f, 1e-4f);
}

TEST_F(FloatingTextTest, ATextWithoutALabelStillRisesAndGoes) {
  engine::Object& o = world.CreateObject("Bare");
  o.AddComponent<FloatingText>()._floatDistance = 2.0f;
  const engine::Ref<engine::Object> ref = o.SelfRef();
  Simulate(1.0);
  ASSERT_TRUE(ref);
  EXPECT_GT(o.GetTransform().Position().y, 0.0f);
  // Brings the total to 1.6 s, just past the same 1.5 s lifetime that a text with a label has.
  Simulate(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(FloatingTextTest, AFloatingObjectRisesAtOnceAndIsGoneAfterItsDuration) {
  engine::Object& o = world.CreateObject("Coin");
  auto& floating = o.AddComponent<FloatingObject>();
  floating._duration = 0.5f;
  floating._floatDistance = 3.0f;
  const engine::Ref<engine::Object> ref = o.SelfRef();
  Frames(3);
  // Already moving after three frames, as there is no fade to wait for.
  EXPECT_GT(o.GetTransform().LocalPosition().y, 0.0f);
  float highest = 0.0f;
  while (ref && world.GetTime().time < 2.0) {
    highest = std::max(highest, ref->GetTransform().LocalPosition().y);
    world.Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(ref);
  // The object was made at time zero, so the world time is its lifetime.
  EXPECT_NEAR(world.GetTime().time, 0.5, 0.05);
  EXPECT_NEAR(highest, 3.0f, 0.01f);
}

}  // namespace
