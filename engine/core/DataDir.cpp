/*
 * Chooses the per-user data directory from the environment and creates directories on request.
 * DefaultDataDir only computes a path and creates nothing, so its result goes through EnsureDir
 * before files are written there.
 */
#include "engine/core/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string EnvVar(const char* name) {
  const char* value = std::getenv(name);
  // A null from getenv must not reach the std::string constructor, so an unset variable reads the
  // same as an empty one.
  return value ? value : "";
}

std::string HomeDir() {
  std::string home = EnvVar("HOME");
  if (!home.empty()) return home;
  // Services and some sandboxes run without HOME: the account database still knows it.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string DefaultDataDir(const std::string& appDirName) {
  // The base directory rules ignore a relative XDG_DATA_HOME.
  const std::filesystem::path xdg = EnvVar("XDG_DATA_HOME");
  if (xdg.is_absolute()) return (xdg / appDirName).string();
  return (std::filesystem::path(HomeDir()) / ".local" / "share" / appDirName).string();
}

Status EnsureDir(const std::string& dir) {
  if (dir.empty()) return Status::Fail("cannot create directory: the path is empty");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const bool isDir = !ec && std::filesystem::is_directory(dir, ec);
  // A path that exists but is no directory becomes an error here, even if create_directories
  // reported none.
  if (!ec && !isDir) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) return Status::Fail("cannot create directory '" + dir + "': " + ec.message());
  return Status::Ok();
}

}  // namespace engine
