// Percentages, arithmetic sequences, layer masks, integer-list parsing and number shortening.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/util/Helpers.h"

namespace {

using Taloro::Helpers;

TEST(HelpersPercent, IntegerPercentTruncatesTowardsZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int value, percent, expected;
  };
  // The exact value is value * percent / 100 with the fraction cut: 7 * 50 / 100 = 3.5 gives 3 and
  // -3.5 gives -3, where rounding down would give -4.
  const Case cases[] = {
      {7, 50, 3},
      {-7, 50, -3},
      {7, -50, -3},
      {200, 15, 30},
      {199, 1, 1},
      {0, 80, 0},
      {50, 0, 0},
      {123, 100, 123},
      {10, 250, 25},
      // The product leaves 32 bits before the division.
      {30000000, 100, 30000000},
      {kMax, 50, kMax / 2},
      // Results that cannot fit saturate instead of wrapping.
      {kMax, 200, kMax},
      {kMin, 200, kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Helpers::GetPercent(c.value, c.percent), c.expected) << c.value << " " << c.percent;
}

// These overloads keep the fraction, so 7 at 50 percent is 3.5 rather than 3. Vectors are scaled
// component by component.
TEST(HelpersPercent, FloatAndVectorPercentScale) {
  EXPECT_FLOAT_EQ(Helpers::GetPercent(7.0f, 50), 3.5f);
  EXPECT_FLOAT_EQ(Helpers::GetPercent(-2.0f, 25), -0.5f);
  EXPECT_EQ(Helpers::GetPercent(glm::vec2(10, -4), 50), glm::vec2(5, -2));
  EXPECT_EQ(Helpers::GetPercent(glm::vec3(10, -4, 2), 150), glm::vec3(15, -6, 3));
}

TEST(HelpersArithmetic, TermAndSum) {
  // Terms count from 1, so term n is the first plus (n - 1) steps: term 4 is 2 + 3 * 3 = 11, and
  // term 1 is the first value itself.
  EXPECT_FLOAT_EQ(Helpers::ArithmeticAn(2.0f, 1, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Helpers::ArithmeticAn(2.0f, 4, 3.0f), 11.0f);
  EXPECT_FLOAT_EQ(Helpers::ArithmeticAn(5.0f, 3, -1.5f), 2.0f);
  // The sum is n * (first + last) / 2, here 10 * 11 / 2 = 55. The last value is taken as given,
  // which is why one term with ends 1 and 2 yields 1.5.
  EXPECT_FLOAT_EQ(Helpers::ArithmeticSn(1.0f, 10.0f, 10), 55.0f);
  EXPECT_FLOAT_EQ(Helpers::ArithmeticSn(2.0f, 11.0f, 4), 26.0f);
  EXPECT_FLOAT_EQ(Helpers::ArithmeticSn(1.0f, 2.0f, 1), 1.5f);
}

TEST(HelpersLayers, ContainsTestsTheLayerBitModulo32) {
  struct Case {
    std::uint32_t mask;
    int layer;
    bool expected;
  };
  // Only the low five bits of the layer count: 33 and -31 both test bit 1, 32 tests bit 0, and -1
  // tests bit 31.
  const Case cases[] = {
      {0b1010u, 0, false},     {0b1010u, 1, true},       {0b1010u, 2, false},     {0b1010u, 3, true},
      {0b1010u, 33, true},     {0b1010u, 32, false},     {0b1010u, -31, true},    {0x80000000u, 31, true},
      {0x80000000u, -1, true}, {0x7FFFFFFFu, 31, false}, {0xFFFFFFFFu, 17, true}, {0u, 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::Contains(c.mask, c.layer), c.expected) << c.mask << " " << c.layer;
}

// The parser reports bad pieces through the log passed to it. Each test gets a new fixture and so
// starts with an empty log.
class HelpersInts : public ::testing::Test {
 protected:
  engine::Log log;
  int Errors() const { return log.Count(engine::LogLevel::Error); }
};

TEST_F(HelpersInts, ReadsEveryPieceThatIsAnInteger) {
  struct Case {
    std::string text, separator;
    std::vector<int> expected;
  };
  // The separator is matched as a whole string, and empty pieces are dropped without an error.
  // Spaces, tabs and newlines around a number are ignored, a leading plus is accepted, and both
  // ends of the 32-bit range must be read.
  const Case cases[] = {
      {"", ",", {}},
      {",,,", ",", {}},
      {"7", ",", {7}},
      {"1,2,3", ",", {1, 2, 3}},
      {"2...5...3...", "...", {2, 5, 3}},
      {"...10......11", "...", {10, 11}},
      {" 5 ,\t-6\n, +7 ,0,-0", ",", {5, -6, 7, 0, 0}},
      {"2147483647;-2147483648", ";", {2147483647, -2147483648}},
      {"12ab34", "ab", {12, 34}},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::GetIntsFromString(c.text, c.separator, log), c.expected) << c.text;
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HelpersInts, SkipsAndLogsAPieceThatIsNotAnInteger) {
  // Of the four pieces, the empty one is skipped silently and "x" costs one error. The numbers on
  // both sides of it survive.
  EXPECT_EQ(Helpers::GetIntsFromString("4,,x,9", ",", log), (std::vector<int>{4, 9}));
  ASSERT_EQ(Errors(), 1);
  const auto& lines = log.Lines();
  const auto error = std::find_if(lines.begin(), lines.end(),
                                  [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; });
  EXPECT_EQ(error->text, "Value in string was not an int.");
  // The conversion error follows, naming the piece.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"x\""), 1);
}

TEST_F(HelpersInts, RejectsEachMalformedPieceAndReadsTheRest) {
  // Two entries are one step beyond the 32-bit limits. The single space at the end counts as
  // malformed, unlike an empty piece, which is merely skipped.
  const std::vector<std::string> bad{"x", "1.5", "12a", "2147483648", "-2147483649", "+",
                                     "-", "+-3", "--3", "- 3",        "1 2",         " "};
  for (const std::string& piece : bad) {
    // Clearing the log first makes the count below belong to this piece alone.
    log.ClearCapture();
    EXPECT_EQ(Helpers::GetIntsFromString("8|" + piece + "|9", "|", log), (std::vector<int>{8, 9})) << piece;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Value in string was not an int."), 1) << "'" << piece << "'";
  }
}

// With nothing to split on, the whole text is one piece: " 42 " is a number after trimming, while
// "4,2" is rejected as a unit.
TEST_F(HelpersInts, AnEmptySeparatorLeavesOnePiece) {
  EXPECT_EQ(Helpers::GetIntsFromString(" 42 ", "", log), std::vector<int>{42});
  EXPECT_EQ(Helpers::GetIntsFromString("4,2", "", log), std::vector<int>{});
  EXPECT_EQ(Errors(), 1);
}

TEST(HelpersShorten, WholeNumbersBelowAThousandThousandsAbove) {
  struct Case {
    float value;
    bool floorDown;
    const char* expected;
  };
  // Below 1000 the flag picks floor or ceiling, so 999.4 gives 999 or 1000, the latter without a K
  // because the unit is chosen before rounding. From 1000 up the value is shown in thousands with
  // one decimal, halves going up: 1050 gives 1.1K. K is the largest unit, hence 1234.6K.
  const Case cases[] = {
      {0.0f, true, "0"},         {12.0f, true, "12"},           {12.0f, false, "12"},
      {999.4f, true, "999"},     {999.4f, false, "1000"},       {0.5f, true, "0"},
      {0.5f, false, "1"},        {-0.5f, false, "0"},           {-0.5f, true, "-1"},
      {1000.0f, true, "1.0K"},   {1500.0f, true, "1.5K"},       {1500.0f, false, "1.5K"},
      {1049.0f, true, "1.0K"},   {1050.0f, true, "1.1K"},       {1250.0f, true, "1.3K"},
      {1750.0f, true, "1.8K"},   {1949.0f, true, "1.9K"},       {9950.0f, true, "10.0K"},
      {25000.0f, true, "25.0K"}, {1234567.0f, true, "1234.6K"}, {999999.0f, true, "1000.0K"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helpers::Shorten(c.value, c.floorDown), c.expected) << c.value;
}

}  // namespace
