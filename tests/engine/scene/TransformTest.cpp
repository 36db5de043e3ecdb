// Transforms: world placement through the parent chain, re-parenting, Euler angles and
// looking at a point.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Transform;
using engine::World;

// Places transforms in a small hierarchy and compares what they report in world terms with values
// worked out by hand. Positions are compared component by component, rotations by where they take
// the three axes, since different numbers can describe the same rotation. Most hierarchy tests
// share one chain of three transforms and change it through local or world setters before reading
// it back. The remaining tests cover the conversion between Euler angles and quaternions and
// turning a transform towards a point, where straight up and straight down are special cases.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "x";
  EXPECT_NEAR(actual.y, expected.y, tol) << "y";
  EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

/// Same rotation: the axes land in the same places (q and -q are the same rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, float tol = 1e-4f) {
  for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
    ExpectNear(a * axis, b * axis, tol);
}

// A chain of parent, child and grandchild. Members are initialised in the order they are declared,
// so the world must come first and each transform before the one placed under it.
class TransformFixture : public ::testing::Test {
 protected:
  World w;
  Transform& parent = w.CreateObject("parent").GetTransform();
  Transform& child = w.CreateObject("child", &parent).GetTransform();
  Transform& grandchild = w.CreateObject("grandchild", &child).GetTransform();
};

TEST_F(TransformFixture, WorldPlacementComposesThroughTheParents) {
  parent.SetLocalPosition({1, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalScale({1, 3, 1});
  grandchild.SetLocalPosition({0, 1, 0});

  // Turning 90 degrees about y takes +x to -z; the parent's scale doubles the offsets.
  ExpectNear(child.Position(), {1, 0, -2});
  // Worked from the inside out: (0, 1, 0) times the child's scale 3 and the parent's 2 gives (0,
  // 6, 0). The turn about y leaves that alone, and adding the child's place (1, 0, -2) gives (1,
  // 6, -2).
  ExpectNear(grandchild.Position(), {1, 6, -2});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectSameRotation(grandchild.Rotation(), engine::EulerToQuat({0, 90, 0}));
  // Scales multiply per axis down the chain: (2, 2, 2) times (1, 3, 1) is (2, 6, 2).
  ExpectNear(grandchild.LossyScale(), {2, 6, 2});
  ExpectNear(grandchild.TransformPoint({0, 0, 0}), grandchild.Position());
  ExpectNear(grandchild.InverseTransformPoint(grandchild.TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
}

// The world matrix is kept between calls: every change above or at a transform, made in
// any way, must show in it at the next call.
TEST_F(TransformFixture, TheKeptWorldMatrixFollowsEveryChangeAboveIt) {
  Transform& other = w.CreateObject("other").GetTransform();
  other.SetLocalPosition({0, 0, 10});
  grandchild.SetLocalPosition({0, 1, 0});
  // Column 3 of the matrix holds the translation. Reading it here also fills the kept matrix
  // before the first change, so one that is not refreshed would show up in the cases below.
  ExpectNear(glm::vec3(grandchild.LocalToWorld()[3]), {0, 1, 0});
  struct Case {
    const char* change;
    std::function<void()> apply;
    glm::vec3 expected;
  };
  // The cases build on one another: each starts from the state the one before left behind, so the
  // expected values hold only in this order.
  const Case cases[] = {
      {"parent moved",
       [&] {
         parent.SetLocalPosition({1, 0, 0});
       },
       {1, 1, 0}},
      {"parent moved in world terms",
       [&] {
         // Sets the place in world terms. For a root that is the same as local, so the grandchild
         // moves along to (2, 1, 0).
         parent.SetPosition({2, 0, 0});
       },
       {2, 1, 0}},
      {"parent scaled",
       [&] {
         // The parent's y scale stretches the grandchild's offset from 1 to 3; x stays at the
         // parent's 2.
         parent.SetLocalScale({1, 3, 1});
       },
       {2, 3, 0}},
      {"child turned",
       [&] {
         // A quarter turn about z takes the offset (0, 1, 0) to (-1, 0, 0). The parent's y scale
         // no longer touches it, and 2 - 1 = 1.
         child.SetLocalEulerAngles({0, 0, 90});
       },
       {1, 0, 0}},
      {"child turned back", [&] { child.SetLocalRotation(glm::quat(1, 0, 0, 0)); }, {2, 3, 0}},
      {"grandchild moved",
       [&] {
         // An offset of 2 under a y scale of 3 gives 6. This offset stays in force for the two
         // re-parenting cases, where the grandchild sits at y = 2.
         grandchild.SetLocalPosition({0, 2, 0});
       },
       {2, 6, 0}},
      {"child re-parented", [&] { child.SetParent(&other, false); }, {0, 2, 10}},
      {"child re-parented keeping its place", [&] { child.SetParent(&parent, true); }, {0, 2, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    ExpectNear(glm::vec3(grandchild.LocalToWorld()[3]), c.expected);
    // Position is read as well, so the matrix and the separate getter cannot drift apart
    // unnoticed.
    ExpectNear(grandchild.Position(), c.expected);
  }
}

TEST_F(TransformFixture, SettingWorldValuesUnderAParentLandsThere) {
  parent.SetLocalPosition({5, 1, -3});
  parent.SetLocalEulerAngles({10, 40, 70});
  // An uneven scale on top of a turn about all three axes, so that a conversion from world to
  // local with its steps in the wrong order would miss the target.
  parent.SetLocalScale({2, 0.5f, 1});
  const glm::quat target = engine::EulerToQuat({20, -35, 5});
  // Written on the grandchild, two levels down, so the conversion has to go through the whole
  // chain and not just the direct parent.
  grandchild.SetPosition({-1, 4, 2});
  grandchild.SetRotation(target);
  ExpectNear(grandchild.Position(), {-1, 4, 2});
  ExpectSameRotation(grandchild.Rotation(), target);
  // The shift is along the world axes in spite of the turned and scaled parent: (-1, 4, 2) plus
  // (1, 1, 1) is (0, 5, 3).
  grandchild.Translate({1, 1, 1});
  ExpectNear(grandchild.Position(), {0, 5, 3});
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
  parent.SetLocalPosition({3, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& loose = w.CreateObject("loose").GetTransform();
  loose.SetLocalPosition({1, 2, 3});
  loose.SetLocalEulerAngles({0, 30, 0});

  // With true the world placement stays and the local values are recomputed: under a parent scaled
  // by 2, the local scale becomes 0.5 to keep a world scale of 1.
  loose.SetParent(&parent, true);
  ExpectNear(loose.Position(), {1, 2, 3});
  ExpectSameRotation(loose.Rotation(), engine::EulerToQuat({0, 30, 0}));
  ExpectNear(loose.LossyScale(), {1, 1, 1});
  ExpectNear(loose.LocalScale(), {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(loose.Parent(), &parent);
  // The fixture's child already holds index 0, so a newcomer is added at the end.
  EXPECT_EQ(loose.SiblingIndex(), 1u);

  loose.SetParent(nullptr, true);
  ExpectNear(loose.Position(), {1, 2, 3});
  ExpectNear(loose.LocalScale(), {1, 1, 1});

  // With false the local numbers stay and the object moves: (1, 2, 3) doubled is (2, 4, 6), turned
  // 90 degrees about y is (6, 4, -2), and the parent's x of 3 makes it (9, 4, -2).
  loose.SetParent(&parent, false);
  ExpectNear(loose.LocalPosition(), {1, 2, 3});
  ExpectNear(loose.Position(), parent.TransformPoint({1, 2, 3}));
  EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(TransformFixture, ReparentingThatWouldMakeACycleIsRefused) {
  // The grandchild hangs below parent, so this would close a loop and any walk up to the root
  // would never end. The call leaves the hierarchy as it was.
  parent.SetParent(&grandchild);
  EXPECT_EQ(parent.Parent(), nullptr);
  parent.SetParent(&parent);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_TRUE(grandchild.IsChildOf(parent));
  EXPECT_FALSE(parent.IsChildOf(grandchild));
  EXPECT_EQ(&grandchild.Root(), &parent);
}

TEST(TransformEuler, AxesFollowTheEngineConvention) {
  // Yaw 90 turns forward (+z) to +x; pitch 90 turns it down; roll 90 turns +x to +y.
  ExpectNear(engine::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(engine::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(engine::EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Applied z first, then x, then y.
  const glm::quat composed =
      engine::EulerToQuat({0, 30, 0}) * engine::EulerToQuat({20, 0, 0}) * engine::EulerToQuat({0, 0, 10});
  // In a product of quaternions the rightmost factor acts first, which is why z stands last in the
  // expression above.
  ExpectSameRotation(engine::EulerToQuat({20, 30, 10}), composed);
}

TEST(TransformEuler, RoundTripsToTheSameRotationWithAnglesInZeroTo360) {
  // Besides ordinary angles there are pitches at and next to the poles (90, -90, 89.5), a pitch
  // beyond them (170), and yaws outside the range, such as -180 and 720.
  const glm::vec3 cases[] = {{0, 0, 0},     {30, 45, 60}, {-30, -45, -60}, {89, 10, 20},   {-89, 180, 5},
                             {90, 10, 0},   {-90, 0, 30}, {89.5f, 10, 20}, {0, 359.9f, 0}, {45, 720, -5},
                             {170, 20, 30}, {0, -180, 0}, {12.5f, 0, 0}};
  for (const glm::vec3& deg : cases) {
    SCOPED_TRACE(::testing::Message() << deg.x << "," << deg.y << "," << deg.z);
    const glm::quat q = engine::EulerToQuat(deg);
    const glm::vec3 back = engine::QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The range is half open: a full turn has to come back as 0, not as 360.
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations, not angles, because other angles may come back for the same rotation, as
    // with a pitch of 170. The tolerance is wider than the default, as precision drops near the
    // poles.
    ExpectSameRotation(engine::EulerToQuat(back), q, 2e-3f);
  }
  // Away from the poles the angles themselves come back (wrapped).
  ExpectNear(engine::QuatToEuler(engine::EulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f);
  // Negative angles come back with 360 added: -30 becomes 330, -45 becomes 315 and -60 becomes
  // 300.
  ExpectNear(engine::QuatToEuler(engine::EulerToQuat({-30, -45, -60})), {330, 315, 300}, 1e-3f);
}

TEST_F(TransformFixture, LocalAndWorldEulerAnglesAreConsistent) {
  parent.SetLocalEulerAngles({0, 90, 0});
  child.SetLocalEulerAngles({0, 45, 0});
  EXPECT_NEAR(child.LocalEulerAngles().y, 45, 1e-3);
  // Both turns are about y, so they simply add up: 90 + 45 = 135.
  EXPECT_NEAR(child.EulerAngles().y, 135, 1e-3);
  child.SetEulerAngles({0, 10, 0});
  // A world yaw of 10 under a parent turned by 90 needs a local yaw of 10 - 90 = -80, reported as
  // 280.
  EXPECT_NEAR(child.LocalEulerAngles().y, 280, 1e-3);
}

TEST(TransformLookAt, ForwardPointsAtTheTargetAndUpStaysUp) {
  World w;
  Transform& t = w.CreateObject("eye").GetTransform();
  t.SetPosition({1, 2, 3});
  // Level, behind, above and below the eye, but none straight up or down, so the direction keeps a
  // horizontal part and "no roll" has a clear meaning.
  const glm::vec3 targets[] = {{4, 2, 3}, {1, 2, -10}, {0, 5, 0}, {-3, -1, 8}};
  for (const glm::vec3& target : targets) {
    t.LookAt(target);
    ExpectNear(t.Forward(), glm::normalize(target - glm::vec3(1, 2, 3)));
    EXPECT_GE(t.Up().y, 0.0f);
    EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f);  // no roll
  }
}

TEST(TransformLookAt, StraightUpOrDownIsAValidRotation) {
  World w;
  Transform& t = w.CreateObject("camera").GetTransform();
  t.SetPosition({0, 10, 0});
  // Ten units straight down, then ten straight up. The view direction is then parallel to the up
  // axis, so a sideways axis taken from their cross product has length zero.
  for (const glm::vec3 target : {glm::vec3(0, 0, 0), glm::vec3(0, 20, 0)}) {
    t.LookAt(target);
    const glm::quat q = t.Rotation();
    // Normalising a zero vector gives NaN, which would spread through the whole rotation; this
    // catches it before the direction is compared.
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    ExpectNear(t.Forward(), glm::normalize(target - glm::vec3(0, 10, 0)));
  }
}

TEST(TransformLookAt, UnderARotatedParentStillLooksAtTheWorldPoint) {
  World w;
  Transform& parent = w.CreateObject("parent").GetTransform();
  // Yaw and roll on the parent: a world rotation stored as a local one would point the eye away
  // from the target.
  parent.SetEulerAngles({0, 70, 20});
  parent.SetPosition({2, 0, 0});
  Transform& t = w.CreateObject("eye", &parent).GetTransform();
  t.SetLocalPosition({0, 1, 0});
  const glm::vec3 target{5, 5, 5};
  t.LookAt(target);
  ExpectNear(t.Forward(), glm::normalize(target - t.Position()));
  // Looking at its own position changes nothing.
  const glm::quat before = t.Rotation();
  // The direction to the target is zero here, so there is nothing to turn towards and the old
  // rotation must stay.
  t.LookAt(t.Position());
  ExpectSameRotation(t.Rotation(), before);
}

}  // namespace
}  // namespace enginetest
