// Writing screenshots: row order, the PNG file, and errors that name the file.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/desktop/Screenshot.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Checks the helpers that write pictures. FlipRows reverses the order of the rows in place,
// WritePng writes RGBA bytes to a file, and CheckWritable tries a path without leaving a file
// there. The last two return a status whose error has to contain the path. With three rows, as
// here, the middle one stays where it is.
TEST(Screenshot, FlipRowsTurnsTheImageUpsideDown) {
  // 2 x 3 pixels of one channel: rows 0, 1, 2.
  std::vector<std::uint8_t> p = {1, 1, 2, 2, 3, 3};
  app::FlipRows(p, 2, 3, 1);
  EXPECT_EQ(p, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
  std::vector<std::uint8_t> even = {1, 2, 3, 4, 5, 6, 7, 8};
  // One pixel wide with four channels: the rows trade places, but the bytes within a pixel keep
  // their order.
  app::FlipRows(even, 1, 2, 4);
  EXPECT_EQ(even, (std::vector<std::uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(Screenshot, WritesAPngFile) {
  const fs::path path = fs::path(::testing::TempDir()) / "vimmo-screenshot-test.png";
  std::vector<std::uint8_t> rgba(4 * 3 * 4, 200);
  ASSERT_TRUE(app::WritePng(path.string(), rgba, 4, 3).ok());
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of one.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  fs::remove(path);
}

TEST(Screenshot, FailuresNameTheFile) {
  const std::string bad = "/nonexistent-dir-vimmo/shot.png";
  // 16 bytes are right for 2 x 2 RGBA pixels, so only the path can make this fail; the empty
  // buffer below fails for its size.
  const engine::Status write = app::WritePng(bad, std::vector<std::uint8_t>(16, 0), 2, 2);
  ASSERT_FALSE(write.ok());
  EXPECT_NE(write.error().find(bad), std::string::npos);
  const engine::Status empty = app::WritePng("/tmp/x.png", {}, 2, 2);
  EXPECT_FALSE(empty.ok());
  const engine::Status check = app::CheckWritable(bad);
  ASSERT_FALSE(check.ok());
  EXPECT_NE(check.error().find(bad), std::string::npos);
}

TEST(Screenshot, CheckingLeavesNoFileBehind) {
  const fs::path path = fs::path(::testing::TempDir()) / "vimmo-screenshot-check.png";
  fs::remove(path);
  EXPECT_TRUE(app::CheckWritable(path.string()).ok());
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace apptest
