// Vector edits, point-list thinning, the intersection search and the closest-point searches.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "lib/util/Helpers.h"

namespace {

using Taloro::Helpers;

// The vectors are const, so every edit must return a changed copy. The comparisons are exact,
// which is fine because small whole numbers have exact float values.
TEST(HelpersVectors, ReplaceSetAndAddOneComponent) {
  const glm::vec3 v(1, 2, 3);
  EXPECT_EQ(Helpers::ReplaceX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(Helpers::ReplaceY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(Helpers::ReplaceZ(v, 9), glm::vec3(1, 2, 9));
  const glm::vec2 w(4, 5);
  EXPECT_EQ(Helpers::SetX(w, -1), glm::vec2(-1, 5));
  EXPECT_EQ(Helpers::SetY(w, -1), glm::vec2(4, -1));
  EXPECT_EQ(Helpers::AddX(w, 2), glm::vec2(6, 5));
  EXPECT_EQ(Helpers::AddY(w, -2), glm::vec2(4, 3));
}

TEST(HelpersVectors, ReplazeAllZMakesANewList) {
  const std::vector<glm::vec3> list{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(Helpers::ReplazeAllZ(list, 0), (std::vector<glm::vec3>{{1, 2, 0}, {4, 5, 0}}));
  // The input must keep its z of 6: the zeros go into the returned list alone.
  EXPECT_EQ(list[1], glm::vec3(4, 5, 6));
  EXPECT_TRUE(Helpers::ReplazeAllZ({}, 1).empty());
}

// Puts the points on one axis, so the distance between two of them is simply the difference of
// their x values.
std::vector<glm::vec3> OnXAxis(std::initializer_list<float> xs) {
  std::vector<glm::vec3> out;
  for (float x : xs) out.emplace_back(x, 0, 0);
  return out;
}

// The filter starts with the first point and keeps a later one when it lies strictly farther than
// the distance from the last kept point. The last two entries of a list are never candidates, so
// lists of up to two points give an empty result and three points give at most one.
TEST(HelpersFilter, KeepsPointsFartherThanTheDistanceFromTheLastKept) {
  struct Case {
    std::vector<glm::vec3> list;
    float distance;
    std::vector<glm::vec3> expected;
  };
  // With 0 to 7, 100, 200 and a distance of 1.5, point 1 is too near to 0, 2 is kept, 3 is too
  // near to 2, and so on up to 6. Point 7 is 1 away from 6, and 100 and 200 are the two that are
  // never taken.
  const Case cases[] = {
      {{}, 1, {}},
      {OnXAxis({0}), 1, {}},
      {OnXAxis({0, 50}), 1, {}},
      {OnXAxis({0, 50, 100}), 1, OnXAxis({0})},
      // Four far-apart points: the last two are never taken.
      {OnXAxis({0, 10, 20, 30}), 1, OnXAxis({0, 10})},
      // Measured from the last kept point, not the previous entry.
      {OnXAxis({0, 1, 2, 3, 4, 5, 6, 7, 100, 200}), 1.5f, OnXAxis({0, 2, 4, 6})},
      // Exactly at the distance is not farther.
      {OnXAxis({0, 1, 2, 3, 3}), 1, OnXAxis({0, 2})},
      {OnXAxis({0, 0.5f, 0.2f, 9, 9}), 1, OnXAxis({0})},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::FilterVector3ListByDistance(c.list, c.distance), c.expected);
}

TEST(HelpersIntersection, ReturnsTheFirstPointOfTheFirstListWithinReach) {
  engine::Log log;
  const std::vector<glm::vec3> first{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  // (10,0,0) meets the first entry of the second list, (0,0,0) the second: the walk goes
  // through the first list on the outside.
  const std::vector<glm::vec3> second{{10, 0.5f, 0}, {3, 4, 0}};
  // The origin is sqrt(9 + 16) = 5 away from (3,4,0), so it matches at a reach of exactly 5. With
  // a reach of 1 it has no partner, and (10,0,0) wins at 0.5 from (10,0.5,0).
  EXPECT_EQ(Helpers::GetIntersectionPoint(first, second, 5.0f, log), glm::vec3(0, 0, 0));  // distance 5 counts
  EXPECT_EQ(Helpers::GetIntersectionPoint(first, second, 1.0f, log), glm::vec3(10, 0, 0));
  // The search logs the sizes of both lists, first list before second.
  EXPECT_TRUE(log.Contains("3/2"));
}

TEST(HelpersIntersection, WithoutAPairInReachGivesZero) {
  engine::Log log;
  // Neither list holds the origin, so a zero result can only mean that no pair was found. A caller
  // can't tell that zero from a real hit at the origin, as in the test above.
  const std::vector<glm::vec3> first{{5, 5, 5}, {6, 6, 6}};
  const std::vector<glm::vec3> second{{9, 9, 9}};
  EXPECT_EQ(Helpers::GetIntersectionPoint(first, second, 1.0f, log), glm::vec3(0, 0, 0));
  EXPECT_EQ(Helpers::GetIntersectionPoint({}, {}, 1.0f, log), glm::vec3(0, 0, 0));
  // One line per call, even when both lists are empty.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "2/1");
  EXPECT_EQ(log.Lines()[1].text, "0/0");
}

TEST(HelpersClosest, Vector2ClosestWithItsTieRules) {
  struct Case {
    glm::vec2 from;
    std::vector<glm::vec2> others;
    glm::vec2 expected;
  };
  // In the fifth case entries 1, 2 and 3 are all at distance 1 and entry 0 is farther away, so
  // index 3 wins.
  const Case cases[] = {
      {{0, 0}, {{1, 0}, {0, 1}, {2, 2}}, {1, 0}},
      {{0, 0}, {{3, 3}}, {3, 3}},
      {{0, 0}, {{3, 0}, {2, 0}, {5, 0}, {1, 0}, {4, 0}}, {1, 0}},
      // Entry 0 wins every tie it is part of.
      {{0, 0}, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, {0, -1}},
      // Otherwise the highest index among the equally close.
      {{0, 0}, {{5, 5}, {1, 0}, {0, 1}, {-1, 0}, {7, 0}}, {-1, 0}},
      {{2, 2}, {{9, 9}, {2, 3}, {3, 2}}, {3, 2}},
  };
  engine::Log log;
  for (const Case& c : cases) {
    EXPECT_EQ(Helpers::GetClosestVector2From(c.from, c.others, log), c.expected);
  }
  // The search takes a std::array as well. The last two points tie at distance 2, and the higher
  // index wins.
  const std::array<glm::vec2, 3> array{glm::vec2(4, 0), glm::vec2(0, 2), glm::vec2(0, -2)};
  EXPECT_EQ(Helpers::GetClosestVector2From({0, 0}, array, log), glm::vec2(0, -2));
  // A search over a filled list logs nothing, so a warning points to an empty list.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(HelpersClosest, Vector3ClosestWithItsTieRules) {
  engine::Log log;
  const std::vector<glm::vec3> others{{0, 0, 2}, {0, 2, 0}, {2, 0, 0}, {0, 0, 5}};
  EXPECT_EQ(Helpers::GetClosestVector3From({0, 0, 0}, others, log), glm::vec3(0, 0, 2));
  // Entry 0 is now out of the tie at distance 9, so the later of the two points at distance 2 is
  // returned.
  const std::vector<glm::vec3> noEntry0Tie{{0, 0, 9}, {0, 2, 0}, {2, 0, 0}, {0, 0, 5}};
  EXPECT_EQ(Helpers::GetClosestVector3From({0, 0, 0}, noEntry0Tie, log), glm::vec3(2, 0, 0));
  EXPECT_EQ(Helpers::GetClosestVector3From({0, 0, 6}, noEntry0Tie, log), glm::vec3(0, 0, 5));
  EXPECT_TRUE(log.Lines().empty());
}

// An empty list is no failure for the caller: it gets zero, whatever the start point, and one
// warning per call.
TEST(HelpersClosest, EmptyListWarnsAndGivesZero) {
  engine::Log log;
  EXPECT_EQ(Helpers::GetClosestVector2From({3, 3}, std::vector<glm::vec2>{}, log), glm::vec2(0, 0));
  EXPECT_EQ(Helpers::GetClosestVector3From({3, 3, 3}, std::vector<glm::vec3>{}, log), glm::vec3(0, 0, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The list of other vectors is empty"), 2);
}

}  // namespace
