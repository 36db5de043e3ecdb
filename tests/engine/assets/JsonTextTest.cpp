// JSON syntax errors say where they are and quote little of what was read.
#include "engine/assets/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseJson, ASyntaxErrorNamesTheSourceLineAndColumn) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"{\"a\": 1,}", "at line 1, column 9:"},          {"{\n  \"a\": 1\n  \"b\": 2\n}", "at line 3, column 5:"},
      {"[1, 2,\n\n   x]", "at line 3, column 4:"},      {"", "at line 1, column 1:"},
      {"{\"a\": 1} trailing", "at line 1, column 12:"},
  };
  for (const auto& c : cases) {
    nlohmann::json out = 7;
    const auto st = engine::ParseJson(c.text, "dir/file.json", out);
    ASSERT_FALSE(st) << c.text;
    EXPECT_EQ(st.error().rfind("dir/file.json: not valid JSON ", 0), 0u) << st.error();
    EXPECT_NE(st.error().find(c.where), std::string::npos) << st.error();
    EXPECT_EQ(out, 7) << "a failed parse leaves the target alone";
  }
}

TEST(ParseJson, ALongBadTokenIsQuotedShort) {
  // A control character ends the string token: the library would quote all of it.
  const std::string junk(5000, 'z');
  nlohmann::json out;
  const auto st = engine::ParseJson("[\"" + junk + "\x01\"]", "f.json", out);
  ASSERT_FALSE(st);
  EXPECT_NE(st.error().find("last read: '\"" + std::string(79, 'z') + "...' ("), std::string::npos) << st.error();
  EXPECT_LT(st.error().size(), 400u);
}

TEST(ParseJson, ValidTextParses) {
  nlohmann::json out;
  ASSERT_TRUE(engine::ParseJson("{\"a\": [1, 2.5, \"x\"]}", "f.json", out));
  EXPECT_EQ(out["a"][1], 2.5);
}

}  // namespace
