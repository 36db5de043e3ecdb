/*
 * Converts between text and float or double, using the library's charconv where it has the
 * floating-point forms and the C functions elsewhere. Parse picks the route at compile time, while
 * StrtodFromChars goes straight to Fallback in either build. Both directions share one feature
 * test, so reading and writing switch together.
 */
#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kLibraryHasFloatChars = true;
#else
constexpr bool kLibraryHasFloatChars = false;
#endif

template <class T>
std::from_chars_result Fallback(const char* first, const char* last, T& out) {
  // strtod takes what from_chars refuses: leading space, a plus sign, hexadecimal (from_chars
  // reads "0x10" as 0 followed by other text).
  std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+')
    return {first, std::errc::invalid_argument};
  // Cutting at the x keeps strtod from reading hexadecimal: "0x10" becomes "0", giving the value 0
  // and a pointer one character past first.
  text = text.substr(0, text.find_first_of("xX"));
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would be
  // mistaken for a new one.
  errno = 0;
  T value;
  if constexpr (sizeof(T) == sizeof(float))
    value = std::strtof(text.c_str(), &end);
  else
    value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // The number was parsed in a copy, so its length is carried over to the caller's buffer.
  const char* ptr = first + (end - text.c_str());
  // As with from_chars, out stays untouched on failure: "1e999" as a double returns the end of the
  // number and this error.
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  out = value;
  return {ptr, std::errc()};
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& out) {
  // The branch not taken is discarded only because this is a template, so the std::from_chars call
  // need not compile where the library lacks it.
  if constexpr (kLibraryHasFloatChars)
    return std::from_chars(first, last, out);
  else
    return Fallback(first, last, out);
}

}  // namespace

std::from_chars_result StrtodFromChars(const char* first, const char* last, double& out) {
  return Fallback(first, last, out);
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, float& out) {
  return Fallback(first, last, out);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
  return Parse(first, last, out);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
  return Parse(first, last, out);
}

namespace {

template <class T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value);
  if (ec == std::errc()) return std::string(buf, ptr);
  return std::to_string(value);
#else
  // The fewest significant digits that read back as the same value.
  char buf[64];
  // Nine significant digits always identify a float and 17 a double, so the loop ends with a text
  // that reads back exactly. For 0.5 it stops at one digit.
  const int most = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(buf, sizeof(buf), "%.*g", digits, static_cast<double>(value));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                              : static_cast<T>(std::strtod(buf, nullptr));
    if (back == value) break;
  }
  return buf;
#endif
}

}  // namespace

std::string ShortestFloatText(float value) { return Shortest(value); }

std::string ShortestDoubleText(double value) { return Shortest(value); }

}  // namespace engine
