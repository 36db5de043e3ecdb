// Completion, kills, targets that go away, and the clocks a tween runs on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using tweentest::TweenFixture;

class TweenLifetime : public TweenFixture {};

TEST_F(TweenLifetime, OnCompleteRunsOnceAndAKillWithoutCompletionSkipsIt) {
  int completedA = 0;
  int completedB = 0;
  tweens.LocalMoveX(obj, 1.0f, 0.25f).OnComplete([&] { ++completedA; });
  TweenHandle b = tweens.LocalMoveY(obj, 1.0f, 0.25f).OnComplete([&] { ++completedB; });
  Advance(0.125);
  // Killed at 0.125 of its 0.25 s, so y stays at the value reached and the callback is dropped.
  b.Kill();
  Advance(1.0);
  EXPECT_EQ(completedA, 1);
  EXPECT_EQ(completedB, 0);
  EXPECT_LT(obj.GetTransform().LocalPosition().y, 1.0f);  // left where it was
}

TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
  int completions = 0;
  // The kill below comes 0.25 s into a 3 s delay, before the tween has moved anything. Completing
  // it must still write the end value 5.
  TweenHandle h = tweens.LocalMoveX(obj, 5.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completions; });
  Advance(0.25);
  h.Kill(true);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 5.0f);
  EXPECT_EQ(completions, 1);
  // The tween is already over, so neither a second kill nor more frames may call back again.
  h.Kill(true);
  Advance(5.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, KillTweensOfStopsOnlyThatTargetsTweens) {
  engine::Object& other = world.CreateObject("other");
  int completions = 0;
  auto count = [&] { ++completions; };
  tweens.LocalMoveX(obj, 1.0f, 1.0f).OnComplete(count);
  tweens.Scale(obj, 2.0f, 1.0f).OnComplete(count);
  // A value tween has no object of its own. Passing &obj ties it to one, so it is counted and
  // killed with the move and the scale.
  tweens
      .Value(
          0.0f, 1.0f, 1.0f, [](float) {}, &obj)
      .OnComplete(count);
  tweens.LocalMoveX(other, 1.0f, 1.0f).OnComplete(count);
  EXPECT_EQ(tweens.CountTweensOf(obj), 3);
  Advance(0.5);

  EXPECT_EQ(tweens.KillTweensOf(obj), 3);
  EXPECT_EQ(tweens.CountTweensOf(obj), 0);
  EXPECT_EQ(tweens.CountTweensOf(other), 1);
  Advance(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenLifetime, KillTweensOfWithCompletionFinishesEach) {
  int completions = 0;
  tweens.LocalMoveX(obj, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.Scale(obj, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  // Killed before any step has run: both tweens still land on their end values, and each calls
  // back.
  EXPECT_EQ(tweens.KillTweensOf(obj, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 3.0f);
  EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenLifetime, DestroyedTargetStopsSilently) {
  int completions = 0;
  int values = 0;
  tweens.LocalMoveX(obj, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens
      .Value(
          0.0f, 1.0f, 1.0f, [&](float) { ++values; }, &obj)
      .OnComplete([&] { ++completions; });
  Advance(0.25);
  // Calls made while the target was alive; one more after the destruction would raise the count.
  const int valuesBefore = values;
  world.Destroy(obj);
  // No step lies between: destroying an active target removes its tweens at once.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Advance(2.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(values, valuesBefore);
}

TEST_F(TweenLifetime, TargetDestroyedWhileInactiveStopsOnTheNextStep) {
  int completions = 0;
  engine::Object& parent = world.CreateObject("parent");
  obj.GetTransform().SetParent(&parent.GetTransform());
  obj.SetActive(false);
  // Made on an inactive object: it never runs.
  TweenHandle h = tweens.LocalMoveX(obj, 1.0f, 0.25f).OnComplete([&] { ++completions; });
  // A tween on an inactive object is accepted and waits, unlike one on a destroyed object, which
  // is over from the start.
  EXPECT_TRUE(h.IsActive());
  // obj goes with its parent while it is switched off. The handle is looked at only after more
  // steps have run.
  world.Destroy(parent);
  Advance(1.0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, SwitchingTheTargetOrAParentOffStopsItsTweensForGood) {
  engine::Object& child = world.CreateObject("child", &obj.GetTransform());
  int completions = 0;
  tweens.LocalMoveX(obj, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.LocalMoveX(child, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Advance(0.5);
  // This makes child inactive as well, so both tweens go at once, and switching obj on again does
  // not bring them back.
  obj.SetActive(false);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  obj.SetActive(true);
  Advance(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(child.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenLifetime, FadeStopsWhenItsComponentIsDestroyed) {
  auto& label = obj.AddComponent<engine::Label>();
  int completions = 0;
  tweens.Fade(label, 0.0f, 1.0f).OnComplete([&] { ++completions; });
  Advance(0.25);
  // Only the label goes while obj lives on, so the fade has to be tied to the component and not
  // just to its object.
  world.Destroy(label);
  Advance(1.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetime, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  engine::Object& other = world.CreateObject("other");
  tweens.LocalMoveX(obj, 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.LocalMoveX(other, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
  world.SetTimeScale(0.0f);
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 0.5f);
  // At scale 4 a step of 0.125 s counts as 0.5 s for obj. The unscaled tween advances by 0.125,
  // from 0.5 to 0.625.
  world.SetTimeScale(4.0f);
  Advance(0.125);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 0.5f);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 0.625f);
}

TEST_F(TweenLifetime, ChainedCompletionsRunOneAfterAnother) {
  // A coin's fly-in: burst, punch, fly to the counter, shrink, then go.
  std::vector<std::string> steps;
  // A Ref turns empty once the object is destroyed, which the check near the end relies on; a
  // plain reference could not tell.
  engine::Ref<engine::Object> coin = obj.SelfRef();
  // The callbacks capture by reference and run frames later. That works because steps and coin
  // belong to the test body, which outlasts them all.
  tweens.LocalMove(obj, {3, 4, 0}, 0.25f).OnComplete([&] {
    steps.push_back("burst");
    tweens.PunchScale(*coin, glm::vec3(0.1f), 0.25f, 10, 1.0f).OnComplete([&] {
      steps.push_back("punch");
      tweens.Move(*coin, {100, 50, 0}, 0.375f).OnComplete([&] {
        steps.push_back("fly");
        tweens.Scale(*coin, 0.0f, 0.125f).OnComplete([&] {
          steps.push_back("shrink");
          world.Destroy(*coin);
        });
      });
    });
  });
  // Each next tween takes its first step in the frame after the one before ended.
  Advance(0.875);
  // 0.25 + 0.25 + 0.375 = 0.875 s is 2 + 2 + 3 = 7 steps, so no frame is lost between links. The
  // shrink takes the eighth.
  EXPECT_EQ(steps, (std::vector<std::string>{"burst", "punch", "fly"}));
  EXPECT_EQ(obj.GetTransform().Position(), glm::vec3(100, 50, 0));
  EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(1.0f));
  Advance(0.125);
  EXPECT_EQ(steps.back(), "shrink");
  EXPECT_FALSE(coin);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetime, CompletionMayKillTheTargetsTweensAndDestroyIt) {
  int fadeCompletions = 0;
  auto& label = obj.AddComponent<engine::Label>();
  tweens.Fade(label, 0.0f, 2.0f).OnComplete([&] { ++fadeCompletions; });
  // Runs inside the service's own step, at 0.5 s, when the fade still has 1.5 s to go. The service
  // must cope with losing tweens and target in the middle of that step.
  tweens.LocalMoveY(obj, 1.0f, 0.5f).OnComplete([&] {
    tweens.KillTweensOf(obj);
    world.Destroy(obj);
  });
  Advance(3.0);
  EXPECT_EQ(fadeCompletions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(world.FindObject("obj"), nullptr);
}

TEST_F(TweenLifetime, OwnCallbacksMayKillTheirTween) {
  int completions = 0;
  // Declared before the tween is made because the callback captures the handle itself, and reads
  // it only once steps run.
  TweenHandle h;
  h = tweens
          .Value(0.0f, 1.0f, 0.25f,
                 [&](float v) {
                   // The first step covers 0.125 of 0.25 s, so the limit is met there, before the
                   // tween could complete.
                   if (v >= 0.5f) h.Kill();
                 })
          .OnComplete([&] { ++completions; });
  TweenHandle self;
  self = tweens.LocalMoveX(obj, 1.0f, 0.125f).OnComplete([&] {
    ++completions;
    self.Kill(true);  // already over: nothing happens
  });
  Advance(1.0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, HandlesOfFinishedTweensAndOfAGoneServiceAreInert) {
  TweenHandle h = tweens.LocalMoveX(obj, 1.0f, 0.125f);
  Advance(0.125);
  EXPECT_FALSE(h.IsActive());
  // The pool reuses the slot; the old handle must not reach the new tween.
  TweenHandle fresh = tweens.LocalMoveY(obj, 1.0f, 1.0f);
  h.Kill();
  // Setters on a dead handle can still be chained and change nothing.
  h.SetEase(Ease::Linear).SetLoops(3);
  EXPECT_TRUE(fresh.IsActive());

  // Outlives the world below together with its service, so its calls must notice that the service
  // is gone.
  TweenHandle outliving;
  {
    engine::World other;
    // Nothing was installed in this world: Of supplies a service, and asking again gives the same
    // one.
    auto& service = engine::Tweens::Of(other);
    EXPECT_EQ(&service, &engine::Tweens::Of(other));
    outliving = service.LocalMoveX(other.CreateObject("o"), 1.0f, 1.0f);
    EXPECT_TRUE(outliving.IsActive());
  }
  EXPECT_FALSE(outliving.IsActive());
  outliving.Kill(true);
}

TEST_F(TweenLifetime, TweensMadeForADestroyedObjectNeverStart) {
  world.Destroy(obj);
  // No step has run since Destroy, so the service must recognise the target as gone right away.
  TweenHandle h = tweens.LocalMoveX(obj, 1.0f, 1.0f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
