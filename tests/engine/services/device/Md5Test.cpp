// MD5 digests against the published test vectors (RFC 1321, appendix A.5).
#include <gtest/gtest.h>

#include <string>

#include "engine/services/device/Md5.h"

namespace {

TEST(Md5Hex, MatchesTheReferenceVectors) {
  const struct {
    std::string input;
    const char* digest;
  } kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : kCases) EXPECT_EQ(engine::Md5Hex(c.input), c.digest) << '"' << c.input << '"';
}

TEST(Md5Hex, HashesEveryByteAndPadsEachToTwoDigits) {
  // Reference digests from an independent implementation (Python's hashlib).
  EXPECT_EQ(engine::Md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
  EXPECT_EQ(engine::Md5Hex("\xF0\x9F\x8D\x94 burger"), "c7b9ec9cccc27a87175bf6c83ca2780d");
  // The first byte of this digest is 0x02: a lost leading zero would show here.
  EXPECT_EQ(engine::Md5Hex("27"), "02e74f10e0327ad868d138f2b4fdd6f0");
}

}  // namespace
