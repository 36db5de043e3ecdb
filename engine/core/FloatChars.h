#pragma once
// std::from_chars and std::to_chars for float and double, also where the C++ library lacks
// the floating-point forms (the browser build's): there strtod / snprintf in the "C" locale
// stand in, taking and giving the same texts for the decimal numbers the game reads and writes.
#include <charconv>
#include <string>
#include <string_view>

namespace engine {

/// Like std::from_chars(first, last, out) in general format: no leading space or '+'.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);

/// The shortest text that reads back as the same float (std::to_chars without a format).
std::string ShortestFloatText(float value);
std::string ShortestDoubleText(double value);

/// The stand-ins themselves, whichever library this build has (tests compare them).
std::from_chars_result StrtodFromChars(const char* first, const char* last, double& out);
std::from_chars_result StrtodFromChars(const char* first, const char* last, float& out);

}  // namespace engine
