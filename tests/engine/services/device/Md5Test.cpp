// MD5 digests against the published test vectors (RFC 1321, appendix A.5), through OpenSSL
// and through the built-in digest of the browser build alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/device/Md5.h"
#include "engine/services/device/PortableMd5.h"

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
  for (const auto& c : kCases) {
    EXPECT_EQ(engine::Md5Hex(c.input), c.digest) << '"' << c.input << '"';
    EXPECT_EQ(engine::PortableMd5Hex(c.input), c.digest) << '"' << c.input << '"';
  }
}

TEST(PortableMd5Hex, AgreesWithOpenSslAroundEveryPaddingBoundary) {
  // 55 bytes still take their length in the same block, 56 push it into a second one.
  for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 1000u}) {
    std::string data;
    for (std::size_t i = 0; i < length; ++i) data.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    EXPECT_EQ(engine::PortableMd5Hex(data), engine::Md5Hex(data)) << length << " bytes";
  }
}

TEST(Md5Hex, HashesEveryByteAndPadsEachToTwoDigits) {
  // Reference digests from an independent implementation (Python's hashlib).
  EXPECT_EQ(engine::Md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
  EXPECT_EQ(engine::Md5Hex("\xF0\x9F\x8D\x94 burger"), "c7b9ec9cccc27a87175bf6c83ca2780d");
  // The first byte of this digest is 0x02: a lost leading zero would show here.
  EXPECT_EQ(engine::Md5Hex("27"), "02e74f10e0327ad868d138f2b4fdd6f0");
}

}  // namespace
