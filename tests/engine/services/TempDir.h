/*
 * Gives a test a directory of its own and reads or writes whole text files in it. The path comes
 * from the running test's suite and name, so the object must be made inside a test.
 */
#pragma once
// A fresh directory per test under the test temp directory, removed afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace servicestest {

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _path = std::filesystem::path(::testing::TempDir()) /
            (std::string("vimmo-svc-") + info->test_suite_name() + "-" + info->name());
    // A run that ended before its destructor may have left files behind.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return _path.string(); }
  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
}

}  // namespace servicestest
