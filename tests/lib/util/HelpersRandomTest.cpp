// Random picks and shuffles: each function must make exactly the draws it promises, so a twin
// generator with the same seed predicts every result.
#include <array>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/util/Helpers.h"

namespace {

using Taloro::Helpers;

// The helper under test draws from rng while the test repeats the expected draws on twin. Both
// start from the same seed, so they agree only while the helper makes the same draws in the same
// order.
class HelpersRandom : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 12345;
  engine::Random rng{kSeed};
  engine::Random twin{kSeed};

  // The shared generator has made exactly the draws the twin made.
  void ExpectInStep() { EXPECT_EQ(rng.NextSeed(), twin.NextSeed()); }
};

TEST_F(HelpersRandom, GetRandomElementDrawsAnIndexBelowTheCount) {
  const std::vector<int> list{10, 11, 12, 13, 14};
  const std::array<std::string, 3> array{"a", "b", "c"};
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int picked = Helpers::GetRandomElement(list, rng);
    // The upper bound of the integer Range is exclusive, so Range(0, 5) covers the indices 0 to 4
    // of this list.
    EXPECT_EQ(picked, list[static_cast<std::size_t>(twin.Range(0, 5))]);
    seen.insert(picked);
    EXPECT_EQ(Helpers::GetRandomElement(array, rng), array[static_cast<std::size_t>(twin.Range(0, 3))]);
  }
  // 500 picks from five entries make a missing one practically impossible, so a gap would mean
  // that an index is out of reach.
  EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13, 14}));
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomElementGivesAWritableReference) {
  std::vector<int> list{1, 1, 1};
  // Assigning through the result must change the list itself. With a returned copy the chosen
  // entry would still be 1.
  Helpers::GetRandomElement(list, rng) = 7;
  EXPECT_EQ(list[static_cast<std::size_t>(twin.Range(0, 3))], 7);
}

TEST_F(HelpersRandom, GetRandomElementAndRemoveTakesThePickOut) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  std::vector<std::string> expected = list;
  std::vector<std::string> taken;
  while (!list.empty()) {
    // The range shrinks with the list: 4, 3, 2, then 1. Taking the last entry still costs a draw,
    // although there is nothing left to choose.
    const auto index = static_cast<std::size_t>(twin.Range(0, static_cast<int>(expected.size())));
    const std::string picked = Helpers::GetRandomElementAndRemove(list, rng);
    EXPECT_EQ(picked, expected[index]);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
    // The remaining entries must keep their order. Filling the gap with the last entry would fail
    // here and shift what later indices mean.
    EXPECT_EQ(list, expected);
    taken.push_back(picked);
  }
  EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), (std::set<std::string>{"a", "b", "c", "d"}));
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomUniqueFromListsPicksAmongTheNotExcludedInPoolOrder) {
  const std::vector<int> pool{3, 1, 2, 1, 3};
  const std::vector<int> exclude{3};
  // Removing 3 from the pool leaves 1, 2, 1 in pool order. The repeated 1 stays, so the single
  // draw is over three candidates and not over two distinct values.
  const std::vector<int> candidates{1, 2, 1};
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(Helpers::GetRandomUniqueFromLists(pool, exclude, rng),
              candidates[static_cast<std::size_t>(twin.Range(0, 3))]);
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomUniqueFromListsWeighsRepeatedEntries) {
  // Two of the three remaining entries are 'a', so it should win two picks in three. The excluded
  // 'z' is not in the pool and changes nothing.
  const std::array<char, 4> pool{'a', 'b', 'a', 'c'};
  const std::vector<char> exclude{'c', 'z'};
  std::map<char, int> counts;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[Helpers::GetRandomUniqueFromLists(pool, exclude, rng)];
  EXPECT_EQ(counts.count('c'), 0u);
  // Expected 20000 and 10000; the bounds are about six standard deviations wide.
  EXPECT_NEAR(counts['a'], 20000, 500);
  EXPECT_NEAR(counts['b'], 10000, 500);
}

TEST_F(HelpersRandom, GetRandomUniqueFromListsWithEverythingExcludedDrawsNothing) {
  const std::vector<int> pool{4, 4, 5};
  const std::vector<int> exclude{5, 4};
  // With no candidate left the result is the default value, 0 for int, which a caller cannot tell
  // from a real 0 in the pool.
  EXPECT_EQ(Helpers::GetRandomUniqueFromLists(pool, exclude, rng), 0);
  EXPECT_EQ(Helpers::GetRandomUniqueFromLists(std::vector<int>{}, exclude, rng), 0);
  ExpectInStep();
}

TEST(HelpersDistinctSubtract, KeepsOrderAndRepeatsOfTheBase) {
  struct Case {
    std::vector<int> base;
    std::vector<int> subtract;
    std::vector<int> expected;
  };
  // Each value in the second list removes all its occurrences from the first. Repeats of the
  // values that remain are kept, so {5, 1, 5, 1} minus nothing stays as it is.
  const Case cases[] = {
      {{1, 2, 3, 2, 4}, {2}, {1, 3, 4}},
      {{5, 1, 5, 1}, {}, {5, 1, 5, 1}},
      {{5, 1, 5, 1}, {9, 8}, {5, 1, 5, 1}},
      {{1, 2}, {2, 1, 2}, {}},
      {{}, {1}, {}},
      {{3, 3, 1, 2, 3}, {1}, {3, 3, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::DistinctSubtractArrays(c.base, c.subtract), c.expected);
}

// The two inputs may be different container types, here an array and a list. The result is a
// vector.
TEST(HelpersDistinctSubtract, TakesAnySequence) {
  const std::array<std::string, 4> base{"x", "y", "x", "z"};
  const std::list<std::string> subtract{"y"};
  EXPECT_EQ(Helpers::DistinctSubtractArrays(base, subtract), (std::vector<std::string>{"x", "x", "z"}));
}

// The early exit matters to callers sharing a generator: shuffling an empty or one-entry list
// leaves the shared sequence where it was.
TEST_F(HelpersRandom, ShuffleOfFewerThanTwoEntriesDrawsNothing) {
  std::vector<int> one{42};
  Helpers::Shuffle(one, rng);
  EXPECT_EQ(one, std::vector<int>{42});
  std::vector<int> none;
  Helpers::Shuffle(none, rng);
  EXPECT_TRUE(none.empty());
  ExpectInStep();
}

// The shared generator gives up one seed per call, and the swaps draw from a private generator
// made from it. A shuffle therefore moves the shared sequence on by one step, however many swaps
// it makes.
TEST_F(HelpersRandom, ShuffleRunsItsOwnGeneratorSeededOncePerCall) {
  for (int i = 0; i < 100; ++i) {
    std::vector<int> pair{1, 2};
    Helpers::Shuffle(pair, rng);
    // n = 2: k from {0, 1}, then the entries at k and 1 swap, so k = 0 swaps them.
    engine::Random own(twin.NextSeed());
    const bool swapped = own.Range(0, 2) == 0;
    EXPECT_EQ(pair, swapped ? std::vector<int>({2, 1}) : std::vector<int>({1, 2}));
  }
  ExpectInStep();
}

TEST_F(HelpersRandom, ShuffleMakesEveryOrderEquallyLikely) {
  // Off-by-one faults show here: drawing k below n - 1 never leaves an entry in place, and
  // drawing from the whole list each step favours some orders (8889 against 11111).
  std::map<std::array<int, 3>, int> counts;
  // Three entries have six orders, so each should come up 60000 / 6 = 10000 times. The standard
  // deviation is about 91, so a tolerance of 400 passes a fair shuffle yet rejects both biased
  // counts above.
  constexpr int kShuffles = 60000;
  for (int i = 0; i < kShuffles; ++i) {
    std::array<int, 3> entries{0, 1, 2};
    Helpers::Shuffle(entries, rng);
    ++counts[entries];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 400) << order[0] << order[1] << order[2];
}

TEST_F(HelpersRandom, ShuffleKeepsTheEntries) {
  std::vector<std::string> entries{"a", "b", "b", "c", "d", "e", "f"};
  Helpers::Shuffle(entries, rng);
  // A multiset compares entries with their repeat counts but ignores order, so losing one of the
  // two "b" entries would show.
  std::multiset<std::string> after(entries.begin(), entries.end());
  EXPECT_EQ(after, (std::multiset<std::string>{"a", "b", "b", "c", "d", "e", "f"}));
}

TEST_F(HelpersRandom, GetRandomBooleanIsTrueForTheDrawZero) {
  int trues = 0;
  for (int i = 0; i < 1000; ++i) {
    const bool value = Helpers::GetRandomBoolean(rng);
    // The draw is 0 or 1, and zero means true. Swapping the two would still look random but would
    // change the results for a given seed.
    EXPECT_EQ(value, twin.Range(0, 2) == 0);
    trues += value ? 1 : 0;
  }
  EXPECT_GT(trues, 0);
  EXPECT_LT(trues, 1000);
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomBooleanWithPercentComparesADrawFromZeroToHundred) {
  // The draw has 101 possible values, 0 to 100, and must be below the percentage. At 100 a draw of
  // 100 still gives false, so only 101 and above are certain, while 0 and below can never succeed.
  for (const int percent : {-5, 0, 1, 50, 99, 100, 101, 250}) {
    std::set<int> draws;
    int trues = 0;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
      const int draw = twin.Range(0, 101);
      draws.insert(draw);
      const bool value = Helpers::GetRandomBoolean(percent, rng);
      ASSERT_EQ(value, draw < percent) << "percent " << percent << ", draw " << draw;
      trues += value ? 1 : 0;
    }
    // Every draw from 0 to 100 came up, 100 included, so each outcome above was exercised.
    ASSERT_EQ(draws.size(), 101u);
    EXPECT_EQ(*draws.rbegin(), 100);
    if (percent <= 0) {
      EXPECT_EQ(trues, 0) << percent;
    } else if (percent >= 101) {
      EXPECT_EQ(trues, kDraws) << percent;
    } else {
      // Even the edge values 1 and 100 leave about 5000 / 101 = 50 draws on their rarer side, so
      // both outcomes are expected here.
      EXPECT_GT(trues, 0) << percent;
      EXPECT_LT(trues, kDraws) << percent;
    }
  }
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomVectorIsThreeUnitDrawsInDegreesInOrder) {
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 v = Helpers::GetRandomVector(rng);
    // The draws are made in separate statements because C++ does not fix the order in which
    // constructor arguments are evaluated. Writing them inside the vec3 call could swap the axes.
    const float x = twin.Value() * 360.0f;
    const float y = twin.Value() * 360.0f;
    const float z = twin.Value() * 360.0f;
    EXPECT_EQ(v, glm::vec3(x, y, z));
    for (int c = 0; c < 3; ++c) {
      EXPECT_GE(v[c], 0.0f);
      EXPECT_LE(v[c], 360.0f);
    }
  }
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomVectorBetweenBoundsIsThreeRangeDrawsInOrder) {
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 v = Helpers::GetRandomVector(-2.0f, 3.0f, rng);
    // Each axis gets its own draw between the same bounds, in the order x, y, z. Reusing one draw
    // for the three axes would put the points on a diagonal.
    const float x = twin.Range(-2.0f, 3.0f);
    const float y = twin.Range(-2.0f, 3.0f);
    const float z = twin.Range(-2.0f, 3.0f);
    EXPECT_EQ(v, glm::vec3(x, y, z));
    for (int c = 0; c < 3; ++c) {
      EXPECT_GE(v[c], -2.0f);
      EXPECT_LE(v[c], 3.0f);
    }
  }
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomVector3BetweenIsAPointOfTheSegment) {
  const glm::vec3 start(1, 2, 3);
  const glm::vec3 target(4, -2, 3);  // 5 apart
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = Helpers::GetRandomVector3Between(start, target, rng);
    const float r = twin.Range(0.0f, 5.0f);
    // The offset from start to target is (3, -4, 0), of length 5 and direction (0.6, -0.8, 0). The
    // draw is measured back from the target, so r = 0 is the target and r = 5 is the start.
    const glm::vec3 expected = target - r * glm::vec3(0.6f, -0.8f, 0.0f);
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    // The two distances add up to the full length of 5 only for a point on the segment, so this
    // also rules out overshooting either end.
    EXPECT_NEAR(glm::distance(start, p) + glm::distance(p, target), 5.0f, 1e-4f);
  }
  ExpectInStep();
}

TEST_F(HelpersRandom, GetRandomVector3BetweenOfAPointOrNearlySoIsTheTarget) {
  const glm::vec3 p(7, -1, 2);
  EXPECT_EQ(Helpers::GetRandomVector3Between(p, p, rng), p);
  // Points this close give no usable direction, so the result must be exactly the target, with no
  // tiny offset or invalid number.
  const glm::vec3 near = p + glm::vec3(0.000005f, 0, 0);
  EXPECT_EQ(Helpers::GetRandomVector3Between(p, near, rng), near);
  // Still one draw each.
  twin.Range(0.0f, 0.0f);
  // Only the number of draws has to match here, since their values do not affect the result. That
  // is why the bounds may be zero even for the nearly equal pair.
  twin.Range(0.0f, 0.0f);
  ExpectInStep();
}

}  // namespace
