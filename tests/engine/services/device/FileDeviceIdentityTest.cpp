// The desktop device id: made once, kept in the data directory, remade when the file is bad.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/device/FileDeviceIdentity.h"
#include "tests/engine/services/TempDir.h"

namespace {

using engine::FileDeviceIdentity;
using servicestest::ReadAll;
using servicestest::TempDir;
using servicestest::WriteAll;

// Checks that a device id is 32 lowercase hex digits, stays the same for a second object on the
// same directory, and is replaced when the stored text is not such an id. Each test points the
// identity at a path inside a fresh TempDir and, where it matters, compares the returned id with
// the file text and the number of warnings in the Log. This helper checks the length as well as
// the alphabet, because a short hex string would pass the alphabet test alone.
bool IsLowerHex32(const std::string& s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(FileDeviceIdentity, MakesAnIdOnceAndKeepsItAcrossRuns) {
  TempDir dir;
  engine::Log log;
  const std::string sub = dir.Path() + "/data/nested";
  std::string first;
  {
    FileDeviceIdentity identity(sub, log);
    first = identity.DeviceIdentifier();
    EXPECT_TRUE(IsLowerHex32(first)) << first;
    EXPECT_EQ(identity.DeviceIdentifier(), first);
    EXPECT_EQ(ReadAll(identity.Path()), first + "\n");
  }
  // A second object on the same directory stands for a later run: it shares no memory with the
  // first, so an equal id must have come from the file.
  FileDeviceIdentity again(sub, log);
  EXPECT_EQ(again.DeviceIdentifier(), first);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(FileDeviceIdentity, TwoDataDirectoriesGetDifferentIds) {
  TempDir dir;
  engine::Log log;
  FileDeviceIdentity a(dir.Path() + "/a", log), b(dir.Path() + "/b", log);
  EXPECT_NE(a.DeviceIdentifier(), b.DeviceIdentifier());
}

TEST(FileDeviceIdentity, ReplacesAFileThatHoldsNoIdAndSaysSo) {
  // The cases are no text, text that is not hex, the right length in upper case, and lower case
  // with only 16 digits.
  for (const std::string bad : {"", "not-an-id\n", "D41D8CD98F00B204E9800998ECF8427E\n", "d41d8cd98f00b204"}) {
    TempDir dir;
    engine::Log log;
    WriteAll(dir.File(FileDeviceIdentity::kFileName), bad);
    FileDeviceIdentity identity(dir.Path(), log);
    const std::string id = identity.DeviceIdentifier();
    EXPECT_TRUE(IsLowerHex32(id)) << "from \"" << bad << '"';
    EXPECT_EQ(ReadAll(identity.Path()), id + "\n");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "device-id"), 1) << "from \"" << bad << '"';
  }
}

TEST(FileDeviceIdentity, AnUnwritableDirectoryStillGivesAStableIdForTheRun) {
  TempDir dir;
  engine::Log log;
  // A plain file stands where a directory is needed, so "plainfile/sub" cannot be created whatever
  // the user's permissions are.
  WriteAll(dir.File("plainfile"), "x");
  FileDeviceIdentity identity(dir.File("plainfile") + "/sub", log);
  const std::string id = identity.DeviceIdentifier();
  EXPECT_TRUE(IsLowerHex32(id));
  EXPECT_EQ(identity.DeviceIdentifier(), id);
  // Two calls give one warning, so the id made in memory is reused without a second complaint.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "this run only"), 1);
}

TEST(FixedDeviceIdentity, ReturnsTheGivenId) {
  engine::FixedDeviceIdentity identity("headless-device");
  EXPECT_EQ(identity.DeviceIdentifier(), "headless-device");
}

}  // namespace
