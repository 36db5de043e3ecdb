/*
 * Turns numbers into display text, keeping a minus sign off amounts that round to zero.
 */
#include "lib/util/NumberText.h"

#include <cstdio>

#include "engine/core/FloatChars.h"

namespace Taloro {

std::string FloatText(float value) { return engine::ShortestFloatText(value); }

std::string FixedText(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.*f", decimals, value);
  // A negative amount that rounds to zero is shown as zero, not "-0.0".
  std::string text = buf;
  // With one decimal, -0.04 prints as "-0.0" and loses its sign, while "-0.1" keeps it.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ThousandsText(long long amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic also works for the lowest long long, which has no positive
  // counterpart.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  // Adding 50 rounds halves up: 1050 gives 11 tenths.
  const unsigned long long tenths = (magnitude + 50) / 100;
  std::string text =
      (negative && tenths > 0 ? "-" : "") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
  return text;
}

}  // namespace Taloro
