#include "lib/util/NumberText.h"

#include <cstdio>

#include "engine/core/FloatChars.h"

namespace Taloro {

std::string FloatText(float value) {
  return engine::ShortestFloatText(value);
}

std::string FixedText(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.*f", decimals, value);
  // A negative amount that rounds to zero is shown as zero, not "-0.0".
  std::string text = buf;
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace Taloro
