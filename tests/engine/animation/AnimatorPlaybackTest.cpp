// Clips chosen by the animator's parameters move, scale and colour the named children.
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

// Builds a pet with a mouth child and three clips, so that each test only sets parameters and runs
// the world. The world member must stay first, because the objects and the animator below it are
// created from it during member initialization.
class AnimatorPlaybackTest : public ::testing::Test {
 protected:
  AnimatorPlaybackTest() {
    mouth.GetTransform().SetParent(&pet.GetTransform(), false);
    // This rest scale is not 1 on purpose: the clip's scale keys multiply it, so the Eat peak of 4
    // opens the mouth to 0.2 × 4 = 0.8.
    mouth.GetTransform().SetLocalScale({1.0f, 0.2f, 1.0f});
    mouth.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere, glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));

    engine::AnimationClip idle{"Idle", 2.0f, true, {}};
    idle.Track("", engine::AnimatedProperty::Position).keys = {{0.0f, {0, 0, 0, 0}},
                                                               {1.0f, {0, 0.1f, 0, 0}},
                                                               {2.0f, {0, 0, 0, 0}}};
    engine::AnimationClip eat{"Eat", 0.5f, true, {}};
    eat.Track("Mouth", engine::AnimatedProperty::Scale).keys = {{0.0f, {1, 1, 1, 0}},
                                                                {0.25f, {1, 4, 1, 0}},
                                                                {0.5f, {1, 1, 1, 0}}};
    // Win does not loop and has no scale track, which lets a test see both the held last key and
    // the return of the mouth's rest scale.
    engine::AnimationClip win{"Win", 1.0f, false, {}};
    win.Track("Mouth", engine::AnimatedProperty::Color).keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, {1, 1, 1, 0.5f}}};
    animator.AddClip(idle);
    animator.AddClip(eat);
    animator.AddClip(win);
    animator.defaultClip = "Idle";
    animator.PlayWhile("IsEating", "Eat");
    animator.PlayOnTrigger("Win", "Win");
  }
  void Run(double seconds) { world.RunFor(seconds); }
  float MouthOpening() const { return mouth.GetTransform().LocalScale().y; }

  engine::World world;
  engine::Object& pet = world.CreateObject("Pet");
  engine::Object& mouth = world.CreateObject("Mouth");
  engine::Animator& animator = pet.AddComponent<engine::Animator>();
};

TEST_F(AnimatorPlaybackTest, ParametersChooseTheClipAndTheClipMovesTheChildren) {
  Run(0.5);
  EXPECT_EQ(animator.CurrentClip(), "Idle");
  EXPECT_GT(pet.GetTransform().LocalPosition().y, 0.01f) << "idle breathing lifts the body";
  EXPECT_FLOAT_EQ(MouthOpening(), 0.2f);

  animator.SetBool("IsEating", true);
  // A quarter of a second reaches Eat's middle key, where the mouth is widest; running 0.5 would
  // bring it back to the rest scale.
  Run(0.25);
  EXPECT_EQ(animator.CurrentClip(), "Eat");
  EXPECT_GT(MouthOpening(), 0.6f) << "the mouth opens as it chews";
  // Eat does not animate the position, so whatever Idle added must be removed on the switch or the
  // pet would stay lifted.
  EXPECT_NEAR(pet.GetTransform().LocalPosition().y, 0.0f, 1e-6f) << "the idle offset is taken back";

  animator.SetBool("IsEating", false);
  animator.SetTrigger("Win");
  // The run outlasts the one-second clip, so the alpha read below is the last key's 0.5 times the
  // rest alpha of 1.
  Run(1.5);
  EXPECT_EQ(animator.CurrentClip(), "Win");
  EXPECT_FLOAT_EQ(MouthOpening(), 0.2f) << "the rest pose comes back with the new clip";
  EXPECT_NEAR(mouth.GetComponent<engine::MeshRenderer>()->GetMaterial().color.w, 0.5f, 1e-5f)
      << "a one-shot holds its end";
  EXPECT_FALSE(animator.IsTriggerSet("Win")) << "the clip took the trigger";
  // The history still lists the trigger after the clip has consumed it.
  EXPECT_EQ(animator.TriggerHistory(), std::vector<std::string>{"Win"});
}

TEST_F(AnimatorPlaybackTest, SwitchingOffPutsTheRestPoseBack) {
  animator.SetBool("IsEating", true);
  Run(0.25);
  ASSERT_GT(MouthOpening(), 0.6f);
  // No frame runs after this call, so the rest pose has to be restored during deactivation itself.
  pet.SetActive(false);
  EXPECT_FLOAT_EQ(MouthOpening(), 0.2f);
}

TEST(AnimationTrackTest, SamplesHoldOutsideTheKeysAndEaseBetween) {
  engine::AnimationTrack track{"", engine::AnimatedProperty::Scale, {{1.0f, glm::vec4(0.0f)}, {3.0f, glm::vec4(2.0f)}}};
  EXPECT_EQ(track.Sample(0.0f), glm::vec4(0.0f));
  EXPECT_EQ(track.Sample(5.0f), glm::vec4(2.0f));
  EXPECT_FLOAT_EQ(track.Sample(2.0f).x, 1.0f);
  // A linear blend would give exactly 0.5 a quarter of the way from 0 to 2; easing stays below it,
  // yet still meets 1 at the midpoint.
  EXPECT_LT(track.Sample(1.5f).x, 0.5f) << "eased: slow away from a key";
  // A track without keys samples to zero.
  EXPECT_EQ(engine::AnimationTrack{}.Sample(1.0f), glm::vec4(0.0f));
}

}  // namespace
}  // namespace enginetest
