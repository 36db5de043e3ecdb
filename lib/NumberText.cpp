/*
 * Formats numbers as text, in shortest round-trip form or with fixed decimals.
 */
#include "lib/NumberText.h"

#include <charconv>
#include <cstdio>

namespace Taloro {

std::string FloatText(float value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value);
  if (ec != std::errc()) return std::to_string(value);
  // to_chars writes no terminator, so the end pointer sets the length.
  return std::string(buf, ptr);
}

std::string FixedText(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.*f", decimals, value);
  return buf;
}

}  // namespace Taloro
