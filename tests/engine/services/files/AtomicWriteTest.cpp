// Whole-file replacement: new directories, replaced contents, errors that name the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/files/AtomicWrite.h"
#include "tests/engine/services/TempDir.h"

namespace {

TEST(WriteFileAtomically, CreatesDirectoriesAndReplacesTheWholeFile) {
  servicestest::TempDir dir;
  const std::string path = dir.File("a/b/file.txt");
  ASSERT_TRUE(engine::WriteFileAtomically(path, "a long first version"));
  ASSERT_TRUE(engine::WriteFileAtomically(path, "short"));
  EXPECT_EQ(servicestest::ReadAll(path), "short");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(WriteFileAtomically, FailsWithTheFileNameWhenItCannotWrite) {
  servicestest::TempDir dir;
  servicestest::WriteAll(dir.File("plain"), "x");
  const std::string path = dir.File("plain/inside.txt");
  const auto st = engine::WriteFileAtomically(path, "data");
  ASSERT_FALSE(st);
  EXPECT_THAT(st.error(), ::testing::HasSubstr("plain"));
  // A directory where the file should be: the rename fails and nothing is left behind.
  std::filesystem::create_directories(dir.File("taken"));
  std::filesystem::create_directories(dir.File("taken/child"));
  const auto st2 = engine::WriteFileAtomically(dir.File("taken"), "data");
  ASSERT_FALSE(st2);
  EXPECT_THAT(st2.error(), ::testing::HasSubstr(dir.File("taken")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.tmp")));
}

}  // namespace
