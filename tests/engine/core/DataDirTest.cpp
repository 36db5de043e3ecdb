/*
 * Checks two functions: DefaultDataDir, which picks a data directory from the environment, and
 * EnsureDir, which creates one on disk. The first group swaps HOME and XDG_DATA_HOME through a
 * scoped guard, so the process environment is put back when a test ends. The second works under a
 * fresh temporary root that the fixture makes before a test and deletes after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/DataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Sets or unsets an environment variable for the scope and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied before setenv or unsetenv can invalidate the pointer that getenv
    // returned.
    if (const char* old = getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  // Empty means the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> _old;
};

TEST(DataDirTest, DefaultFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/var/games/data", "/var/games/data/vimmo-hole"},
      {nullptr, "/home/player/.local/share/vimmo-hole"},
      {"", "/home/player/.local/share/vimmo-hole"},
      {"relative/data", "/home/player/.local/share/vimmo-hole"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    // Built anew in each pass, so one case's value is undone before the next is set.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDir("vimmo-hole"), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDirTest, DefaultWithoutHomeIsStillAbsolute) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  const std::string dir = DefaultDataDir("vimmo-hole");
  EXPECT_TRUE(fs::path(dir).is_absolute()) << dir;
  EXPECT_TRUE(dir.ends_with("/.local/share/vimmo-hole")) << dir;
}

class EnsureDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
    // the real path.
    std::string dir = (fs::temp_directory_path() / "vimmo-datadir-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    root = dir;
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(EnsureDirTest, CreatesNestedDirectoriesAndAcceptsExistingOnes) {
  const std::string dir = (root / "a" / "b" / "c").string();
  EXPECT_TRUE(EnsureDir(dir).ok());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(EnsureDir(dir).ok());
  EXPECT_TRUE(EnsureDir(dir + "/").ok());
}

TEST_F(EnsureDirTest, FailuresNameTheDirectoryAndTheReason) {
  // The temporary stream closes at the end of the statement, so the file exists before EnsureDir
  // runs. It blocks a path both as a parent and as the final name.
  std::ofstream(root / "file") << "x";
  const std::string underFile = (root / "file" / "sub").string();
  const std::string isFile = (root / "file").string();
  for (const std::string& dir : {underFile, isFile}) {
    Status s = EnsureDir(dir);
    ASSERT_FALSE(s.ok()) << dir;
    EXPECT_NE(s.error().find("'" + dir + "'"), std::string::npos) << s.error();
    EXPECT_NE(s.error().find("Not a directory"), std::string::npos) << s.error();
  }
  EXPECT_FALSE(EnsureDir("").ok());
}

}  // namespace
}  // namespace engine
