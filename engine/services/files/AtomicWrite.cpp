/*
 * Writes the contents to a temporary file and renames it over the target only after the write and
 * the close have both succeeded. Failures after the temporary file is opened remove it again.
 */
#include "engine/services/files/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/DataDir.h"

namespace engine {

Status WriteFileAtomically(const std::string& path, std::string_view contents) {
  const std::filesystem::path target(path);
  if (target.has_parent_path())
    if (auto st = EnsureDir(target.parent_path().string()); !st) return st;

  // Beside the target, so the rename stays within one directory.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return Status::Fail(path + ": cannot write the file: " + std::strerror(errno));
  const bool written = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  // fclose may change errno, so the write's reason is saved first.
  const int writeErrno = errno;
  // Buffered bytes may reach the disk only here, so a full disk can first show up at the close.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(temp.c_str());
    return Status::Fail(path + ": cannot write the file: " + std::strerror(written ? errno : writeErrno));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameErrno = errno;
    std::remove(temp.c_str());
    return Status::Fail(path + ": cannot replace the file: " + std::strerror(renameErrno));
  }
  return Status::Ok();
}

}  // namespace engine
