// Weak handles to objects and components.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

using engine::Ref;

// Two levels above Component, so that handles can be converted both to a direct base and to the
// root class.
class Base : public engine::Component {};
class Derived : public Base {};

TEST(Ref, EmptyHandlesTestAbsent) {
  const Ref<engine::Object> none;
  const Ref<engine::Object> null = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_TRUE(none == null);
  EXPECT_TRUE(none == nullptr);
  // A typed null pointer gives an empty handle as well.
  EXPECT_EQ(engine::RefOf(static_cast<Derived*>(nullptr)).Get(), nullptr);
}

TEST(Ref, ConvertsToTheBaseAndComparesByTarget) {
  engine::World w;
  engine::Object& o = w.CreateObject("o");
  Derived& d = o.AddComponent<Derived>();
  const Ref<Derived> derived = engine::RefOf(&d);
  const Ref<Base> base = derived;
  const Ref<engine::Component> component = d.SelfRef();
  EXPECT_EQ(base.Get(), &d);
  EXPECT_TRUE(base == &d);
  // Handles made in different ways, by SelfRef and by conversion, are equal when they point at the
  // same component.
  EXPECT_TRUE(component == Ref<engine::Component>(derived));
  EXPECT_EQ(&*derived, &d);

  // The handles test absent right after Destroy, before the world takes another step.
  w.Destroy(d);
  EXPECT_FALSE(base);
  EXPECT_FALSE(component);
  EXPECT_TRUE(base == nullptr);
  EXPECT_EQ(base.Raw(), &d);  // the address is remembered, never handed out
  // The handle must stay empty after the step that follows the destruction.
  w.Step(1.0f / 60);
  EXPECT_EQ(derived.Get(), nullptr);
}

TEST(Ref, ResetDropsTheTarget) {
  engine::World w;
  Ref<engine::Object> r = w.CreateObject("o").SelfRef();
  EXPECT_TRUE(r);
  // The object itself is not destroyed here. Reset empties the handle and, unlike Destroy, also
  // forgets the raw address.
  r.Reset();
  EXPECT_FALSE(r);
  EXPECT_EQ(r.Raw(), nullptr);
}

TEST(RefDeathTest, DereferencingAHandleWithoutALiveTargetEndsTheRunWithAMessage) {
  engine::World w;
  Derived& d = w.CreateObject("o").AddComponent<Derived>();
  const Ref<Derived> gone = engine::RefOf(&d);
  w.Destroy(d);
  const Ref<Derived> never;
  // A destroyed target and a handle that was not set end the run alike. The patterns are regular
  // expressions, hence the escaped star below.
  EXPECT_DEATH((void)gone->Enabled(), "operator-> on a handle whose target is destroyed or unset");
  EXPECT_DEATH((void)&*never, "operator\\* on a handle");
}

}  // namespace
}  // namespace enginetest
