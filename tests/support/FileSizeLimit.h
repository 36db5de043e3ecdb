#pragma once
// A full disk for a test: files this process writes may not grow past a size while the
// limit lives (RLIMIT_FSIZE; a write past it fails instead of raising SIGXFSZ).
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

/// Files this process writes may not grow past `bytes` while it lives: the disk is full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _handler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    rlimit limit = _saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    if (_lifted) return;
    _lifted = true;
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }

 private:
  rlimit _saved{};
  void (*_handler)(int) = nullptr;
  bool _lifted = false;
};

}  // namespace testing_support
