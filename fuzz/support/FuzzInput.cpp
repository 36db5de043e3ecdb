#include "fuzz/support/FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

/// The folder, removed when the process ends normally (a crash leaves it for a look).
struct Scratch {
  Scratch() : dir((fs::temp_directory_path() / ("vimmo-fuzz-" + std::to_string(::getpid()))).string()) {
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
};

}  // namespace

const std::string& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const fs::path dir = ScratchDir();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const fs::path path = dir / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write the input to %s\n", path.c_str());
    std::abort();
  }
  return path.string();
}

std::string AssetsDir() { return VIMMO_ASSETS_DIR; }

namespace {

[[noreturn]] void Reject(const char* what, const engine::Status& status) {
  std::fprintf(stderr, "fuzz: %s: %s\n", what, status.error().c_str());
  std::abort();
}

/// A message quotes at most a short piece of a bad value, however long the input: room for
/// the name twice and a few quoted pieces.
void ExpectShort(const engine::Status& status, std::string_view name) {
  constexpr std::size_t kRoom = 600;
  if (status.error().size() > kRoom + 2 * name.size()) Reject("the error quotes too much of the input", status);
}

}  // namespace

void ExpectNamed(const engine::Status& status, std::string_view name) {
  if (status.ok()) return;
  if (status.error().find(name) == std::string::npos) Reject("the error does not name the file", status);
  ExpectShort(status, name);
}

void ExpectMessage(const engine::Status& status) {
  if (status.ok()) return;
  if (status.error().empty()) Reject("a failure without a message", status);
  ExpectShort(status, {});
}

}  // namespace fuzz
