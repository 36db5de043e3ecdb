// Field readers: a value outside the type's range is refused, never read as another number.
#include "engine/assets/JsonAsset.h"

#include <gtest/gtest.h>

#include "engine/assets/JsonText.h"

namespace {

TEST(JsonFields, AWholeNumberReadsOnlyWhenItFitsThirtyTwoBits) {
  const struct {
    const char* value;
    bool ok;
    int expected;
  } cases[] = {
      {"5", true, 5},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"9223372036854775807", false, 0},
      // Above the signed 64-bit range: these once wrapped to -1 and -50 and were accepted.
      {"18446744073709551615", false, 0},
      {"18446744073709551566", false, 0},
      {"9223372036854775808", false, 0},
      {"1.5", false, 0},
      {"\"3\"", false, 0},
  };
  for (const auto& c : cases) {
    nlohmann::json doc;
    ASSERT_TRUE(engine::ParseJson(std::string("{\"n\": ") + c.value + "}", "f.json", doc)) << c.value;
    const engine::JsonFields fields("f.json", doc);
    int out = 7;
    const engine::Status st = fields.Int("n", out);
    EXPECT_EQ(st.ok(), c.ok) << c.value << ": " << st.error();
    EXPECT_EQ(out, c.ok ? c.expected : 7) << c.value;
    if (!c.ok) {
      EXPECT_NE(st.error().find("f.json: field \"n\""), std::string::npos) << st.error();
    }
  }
}

}  // namespace
