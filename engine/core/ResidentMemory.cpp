/*
 * Reads the resident page count from /proc and multiplies it by the page size.
 */
#include "engine/core/ResidentMemory.h"

#include <cstdio>

#include <unistd.h>

namespace engine {

std::optional<std::int64_t> ResidentBytes() {
  // statm: total and resident size in pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return std::nullopt;
  long long total = 0, resident = 0;
  const int read = std::fscanf(f, "%lld %lld", &total, &resident);
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  if (read != 2 || page <= 0) return std::nullopt;
  // With 4096-byte pages, 2560 resident pages give 10485760 bytes. Widening first keeps the
  // product in 64 bits.
  return static_cast<std::int64_t>(resident) * page;
}

}  // namespace engine
