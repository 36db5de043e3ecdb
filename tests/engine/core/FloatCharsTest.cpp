// Decimal numbers read and written alike with the C++ library's floating-point charconv and
// with the strtod stand-in of the browser build.
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

TEST(FloatChars, TheStandInReadsWhatFromCharsReadsAndRefusesWhatItRefuses) {
  // Mixes plain numbers with overflow, trailing text, leading blanks and signs, a hex prefix,
  // unfinished exponents and the special values. The library's result is the reference for each of
  // them.
  const char* texts[] = {"0",     "1.5",  "-2.25", "1e3", "1E-3", ".5",   "5.",    "3.14159",
                         "1e400", "1.5x", "",      " 1",  "+1",   "0x10", "-",     "e5",
                         "inf",   "nan",  "12abc", "1e",  "1e+",  "-0.0", "7e-46", "0.3"};
  for (const char* text : texts) {
    const std::string s = text;
    const char* first = s.data();
    const char* last = first + s.size();
    // Both start from the same value, and the results are compared only when the library reports
    // success.
    double expected = -99.0, actual = -99.0;
    const auto want = std::from_chars(first, last, expected);
    const auto got = engine::StrtodFromChars(first, last, actual);
    EXPECT_EQ(got.ec, want.ec) << '"' << s << '"';
    // The stop position matters as much as the value: "1.5x" ends after three characters and "1e"
    // after one, as the exponent has no digits.
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << s << '"';
    // A NaN is unequal to itself, so this skips the value check for "nan"; its error code and end
    // position are still compared.
    if (want.ec == std::errc() && expected == expected) {
      EXPECT_EQ(actual, expected) << '"' << s << '"';
    }

    // Floats have a narrower range than doubles: 7e-46 fits a double but lies below the smallest
    // positive float.
    float expectedF = -99.0f, actualF = -99.0f;
    const auto wantF = std::from_chars(first, last, expectedF);
    const auto gotF = engine::StrtodFromChars(first, last, actualF);
    EXPECT_EQ(gotF.ec, wantF.ec) << '"' << s << "\" as float";
    if (wantF.ec == std::errc() && expectedF == expectedF) {
      EXPECT_EQ(actualF, expectedF) << '"' << s << '"';
    }
  }
}

TEST(FloatChars, ShortestTextReadsBackAsTheSameFloat) {
  for (float v : {0.0f, 1.0f, 0.1f, 1.5f, -2.75f, 123456.78f, 3.4e38f, 1.0e-7f, 1.0f / 3.0f}) {
    // The comparison below is exact, so the text must carry enough digits to restore the same
    // float.
    const std::string text = engine::ShortestFloatText(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
  EXPECT_EQ(engine::ShortestFloatText(0.1f), "0.1");
  EXPECT_EQ(engine::ShortestFloatText(1.5f), "1.5");
  EXPECT_EQ(engine::ShortestFloatText(-2.75f), "-2.75");
}

}  // namespace
