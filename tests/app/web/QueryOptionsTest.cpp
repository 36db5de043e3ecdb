// The page's query string as options: what maps to which argument, decoding, the script path
// a link may name, and what is refused.
#include "app/web/QueryOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/cli/Options.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks accepted queries: arguments keep the order of the query, and no key may land in the
// ignored list.
TEST(QueryOptions, MapsTheDrivingOptionsInOrderAndDecodesValues) {
  struct Case {
    std::string query;
    std::vector<std::string> args;
  };
  // A pair splits at its first '=', so "ads=fill=0,latency=1" has the value "fill=0,latency=1",
  // and the escaped form (%3D for '=', %2C for ',') gives the same kind of value. Empty pieces
  // between '&' signs are passed over, and a script path gains the prefix /fetched/.
  const std::vector<Case> cases = {
      {"", {}},
      {"?", {}},
      {"?level=3&seed=2", {"--level", "3", "--seed", "2"}},
      {"seed=2&level=3", {"--seed", "2", "--level", "3"}},
      {"?ads=fill%3D0%2Clatency%3D1.5", {"--ads", "fill=0,latency=1.5"}},
      {"?ads=fill=0,latency=1", {"--ads", "fill=0,latency=1"}},  // '=' inside a value is kept
      {"?&&level=1&", {"--level", "1"}},
      {"?script=road.json", {"--script", "/fetched/road.json"}},
      {"?script=tests%2Fweb%2Ffail_road.json", {"--script", "/fetched/tests/web/fail_road.json"}},
      {"?level=+4", {"--level", " 4"}},  // '+' is a space: the option parser judges the value
  };
  for (const auto& c : cases) {
    // Fresh for each case, so arguments of one query cannot show up in the next.
    app::QueryArguments out;
    ASSERT_TRUE(app::QueryToArguments(c.query, out)) << c.query;
    EXPECT_EQ(out.args, c.args) << c.query;
    EXPECT_THAT(out.ignored, IsEmpty()) << c.query;
  }
}

// An unknown key does not make the query fail. Even data-dir, which the executable takes as an
// argument, is only listed here and not passed on.
TEST(QueryOptions, KeysOfNoOptionAreSkippedAndListed) {
  app::QueryArguments out;
  ASSERT_TRUE(app::QueryToArguments("?utm_source=x&level=2&headless=1&data-dir=/etc&trace=t", out));
  EXPECT_THAT(out.args, ElementsAre("--level", "2"));
  EXPECT_THAT(out.ignored, ElementsAre("utm_source", "headless", "data-dir", "trace"));
}

TEST(QueryOptions, RefusedQueriesNameTheKey) {
  struct Case {
    std::string query;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"?level=", "query string: level needs a value"},
      {"?seed", "query string: seed needs a value"},
      {"?level=%4", "query string: level: bad percent escape"},
      {"?level=%zz", "query string: level: bad percent escape"},
      {"?le%2vel=1", "query string: bad percent escape in \"le%2vel=1\""},
      {"?script=/etc/passwd", "script \"/etc/passwd\" is not a file beside the page"},
      {"?script=../secret.json", "script \"../secret.json\" is not a file beside the page"},
      {"?script=a/../../b.json", "is not a file beside the page"},
      {"?script=https://elsewhere/x.json", "is not a file beside the page"},
      {"?script=%2F%2Fhost%2Fx.json", "is not a file beside the page"},
      {"?script=dir/", "is not a file beside the page"},
      {"?script=a%00b", "is not a file beside the page"},
  };
  for (const auto& c : cases) {
    app::QueryArguments out;
    const auto st = app::QueryToArguments(c.query, out);
    ASSERT_FALSE(st) << c.query;
    EXPECT_THAT(st.error(), HasSubstr(c.message)) << c.query;
  }
}

TEST(QueryOptions, TheArgumentsParseAsTheCommandLineDoes) {
  app::QueryArguments query;
  ASSERT_TRUE(app::QueryToArguments("?level=3&seed=2&ads=fill=0&script=road.json", query));
  // The first entry stands for the program name, which a command line has before its options.
  std::vector<std::string> args = {"vimmo"};
  args.insert(args.end(), query.args.begin(), query.args.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not grow or change from here until parsing
  // is done.
  for (auto& a : args) argv.push_back(a.data());
  app::Options options;
  ASSERT_TRUE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options));
  EXPECT_EQ(*options.level, 3);
  EXPECT_EQ(options.seed, 2u);
  EXPECT_EQ(options.ads, "fill=0");
  EXPECT_EQ(options.scriptPath, "/fetched/road.json");
}

}  // namespace
