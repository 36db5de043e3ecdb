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

/// Whether `piece` occurs in `text`. A plain loop kept out of the fuzzer's sight: a library
/// search over the message would hand it to the fuzzer's comparison tracing, which would
/// soon copy the message into its inputs (and so into the next message).
__attribute__((no_sanitize("coverage"))) bool Contains(std::string_view text, std::string_view piece) {
  if (piece.size() > text.size()) return false;
  for (std::size_t at = 0; at + piece.size() <= text.size(); ++at) {
    std::size_t n = 0;
    while (n < piece.size() && text[at + n] == piece[n]) ++n;
    if (n == piece.size()) return true;
  }
  return false;
}

/// A message quotes at most a short piece of a bad value (80 characters and a mark): no
/// longer run of the input's bytes may appear in it.
__attribute__((no_sanitize("coverage"))) void ExpectShort(const engine::Status& status, std::string_view input) {
  constexpr std::size_t kLongest = 100;
  const std::string_view error = status.error();
  for (std::size_t at = 0; at + kLongest < error.size(); ++at)
    if (Contains(input, error.substr(at, kLongest + 1)))
      Reject("the error quotes more than a short piece of the input", status);
}

}  // namespace

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

__attribute__((no_sanitize("coverage"))) void ExpectNamed(const engine::Status& status, std::string_view name,
                                                          std::string_view input) {
  if (status.ok()) return;
  if (!Contains(status.error(), name)) Reject("the error does not name the file", status);
  ExpectShort(status, input);
}

void ExpectMessage(const engine::Status& status, std::string_view input) {
  if (status.ok()) return;
  if (status.error().empty()) Reject("a failure without a message", status);
  ExpectShort(status, input);
}

}  // namespace fuzz
