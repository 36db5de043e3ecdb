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

void ExpectNamed(const engine::Status& status, std::string_view name) {
  if (status.ok()) return;
  if (status.error().find(name) != std::string::npos) return;
  std::fprintf(stderr, "fuzz: the error does not name '%.*s': %s\n", static_cast<int>(name.size()), name.data(),
               status.error().c_str());
  std::abort();
}

void ExpectMessage(const engine::Status& status) {
  if (status.ok() || !status.error().empty()) return;
  std::fprintf(stderr, "fuzz: a failure without a message\n");
  std::abort();
}

}  // namespace fuzz
