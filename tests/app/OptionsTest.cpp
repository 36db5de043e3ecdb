/*
 * Checks how command-line words turn into app::Options, which message a wrong word gives, and how
 * the random seed is settled afterwards. Every test goes through one helper that builds an
 * argument list as main would receive it and passes it to ParseOptions. Good input is judged by
 * the filled fields, bad input by a part of the returned status's error. Choosing the seed is a
 * separate step that has to come after parsing, because it depends on what was given.
 */
#include "app/cli/Options.h"

#include <gtest/gtest.h>

namespace {

// The words are taken by value because the parser wants writable char pointers. The program name
// must go in before the pointers are collected: inserting later could move the strings and leave
// the pointers dangling.
engine::Status Parse(std::vector<std::string> args, app::Options& out) {
  args.insert(args.begin(), "vimmo");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(Options, ReadsTheHeadlessRunOptions) {
  app::Options o;
  ASSERT_TRUE(Parse({"--headless", "--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x", "--trace", "t.jsonl",
                     "--script", "s.json", "--level", "3"},
                    o));
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.scriptPath, "s.json");
  EXPECT_EQ(*o.level, 3);
  // The run length was given in seconds, so frames stays unset; the two exclude each other. The
  // screen size below was not given either and shows the defaults.
  EXPECT_FALSE(o.frames);
  EXPECT_EQ(o.screenWidth, 1280);
  EXPECT_EQ(o.screenHeight, 720);

  ASSERT_TRUE(Parse({"--headless", "--screen", "720x1280", "--autoplay", "--hit-test"}, o));
  EXPECT_EQ(o.screenWidth, 720);
  EXPECT_EQ(o.screenHeight, 1280);
  EXPECT_TRUE(o.hitTest);
}

TEST(Options, AValueMayFollowAnEqualsSign) {
  app::Options o;
  // The ads text is kept whole, with its own '=' and comma, and is not taken apart at this stage.
  ASSERT_TRUE(Parse({"--headless", "--frames=120", "--seed=7", "--data-dir=/tmp/a=b", "--ads=fill=0.5,fail=0.1"}, o));
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/a=b");  // only the first '=' separates
  EXPECT_EQ(o.ads, "fill=0.5,fail=0.1");
}

TEST(Options, BadArgumentsNameWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than 64 unsigned
  // bits hold, and 2147483648 is 2^31, one more than a 32-bit int holds. "--frames=" counts as
  // given but empty, unlike a bare "--frames". The 200 sevens plus "x" make 201 characters, of
  // which 80 are quoted.
  const std::vector<Case> cases = {
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number >= 0, not 'ten'"},
      {{"--frames", "-1"}, "--frames takes a whole number >= 0"},
      {{"--seconds", "1x"}, "--seconds takes a finite number >= 0, not '1x'"},
      {{"--seconds", "nan"}, "--seconds takes a finite number >= 0, not 'nan'"},
      {{"--seconds", "inf"}, "--seconds takes a finite number >= 0"},
      {{"--seconds", "-infinity"}, "--seconds takes a finite number >= 0"},
      {{"--seconds", "1e999"}, "--seconds takes a finite number >= 0"},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number >= 0"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--level", "2147483648"}, "--level takes a level number >= 1"},
      {{"--levels", "0"}, "--levels takes a whole number >= 1"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--frames="}, "--frames takes a whole number >= 0, not ''"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--frames", std::string(200, '7') + "x"}, "not '" + std::string(80, '7') + "...' (201 characters)"},
      {{"--seed", "-3"}, "--seed takes a whole number"},
      {{"--level", "0"}, "--level takes a level number >= 1"},
      {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds cannot both be given"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--screen", "720"}, "--screen takes WIDTHxHEIGHT in pixels"},
      {{"--screen", "720x"}, "--screen takes WIDTHxHEIGHT"},
      {{"--screen", "10x10"}, "(64 to 16384 each), not '10x10'"},
  };
  for (const auto& c : cases) {
    app::Options o;
    auto st = Parse(c.args, o);
    // Stops here when parsing succeeds, since there would be no error text to compare.
    ASSERT_FALSE(st.ok()) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_NE(st.error().find(c.message), std::string::npos) << st.error();
  }
}

// The window shuffles differently each launch; headless runs and a given seed repeat.
TEST(Options, TheWindowSeedsFromTheClockUnlessASeedIsGiven) {
  struct Case {
    std::vector<std::string> args;
    unsigned long long seed;
  };
  // The last row matters because 1 is also what a headless run falls back to: a window given
  // --seed 1 must keep it, so the choice cannot rest on comparing the seed with its default.
  const std::vector<Case> cases = {
      {{"--headless"}, 1},  {{"--headless", "--seed", "7"}, 7}, {{}, 123456789}, {{"--seed", "7"}, 7},
      {{"--seed", "1"}, 1},
  };
  for (const Case& c : cases) {
    app::Options o;
    ASSERT_TRUE(Parse(c.args, o));
    // The fixed number stands in for the clock, which makes the window's seed predictable here.
    app::ChooseSeed(o, 123456789);
    EXPECT_EQ(o.seed, c.seed) << testing::PrintToString(c.args);
  }
}

}  // namespace
