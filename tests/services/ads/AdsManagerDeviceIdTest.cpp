// The device id: the MD5 digest of the device identifier, which needs no manager.
#include <gtest/gtest.h>

#include "engine/services/device/DeviceIdentity.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

// The fixture supplies a world and a log but creates no manager, which the second test relies on.
class AdsManagerDeviceIdTest : public testing_support::AdsFixture {};

TEST_F(AdsManagerDeviceIdTest, IsTheLowerCaseHexDigestOfTheIdentifier) {
  struct Case {
    const char* identifier;
    const char* id;
  };
  // The digest is taken over bytes, so the two-byte character is hashed as UTF-8. An empty
  // identifier still has a digest of 32 digits.
  for (const Case& c : {Case{"abc", "900150983cd24fb0d6963f7d28e17f72"}, Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                        Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                        Case{"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},      // the UTF-8 bytes of "é"
                        Case{"device-75", "004449dc5ba9963d9d70e6acefa52aac"}}) {  // leading zeros kept
    engine::FixedDeviceIdentity device(c.identifier);
    EXPECT_EQ(AdsManager::GetDeviceID(device), c.id) << c.identifier;
  }
}

TEST_F(AdsManagerDeviceIdTest, ThroughTheWorldsDeviceIdentityWithoutAManager) {
  // With no identity installed the result is an empty string and one logged error. That differs
  // from an empty identifier, which gives the digest starting with d41d.
  EXPECT_EQ(AdsManager::GetDeviceID(world), "");
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no device identity"), 1);

  world.Install<engine::DeviceIdentity>(std::make_unique<engine::FixedDeviceIdentity>("abc"));
  ASSERT_EQ(AdsManager::instance(), nullptr);
  EXPECT_EQ(AdsManager::GetDeviceID(world), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
