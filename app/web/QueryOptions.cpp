/*
 * Turns a page's query string into the argument list that ParseOptions reads. QueryToArguments
 * cuts the text at each '&', decodes key and value, and keeps only the keys in kKeys; other keys
 * are listed as ignored. A script value must also pass IsPagePath before it is placed under the
 * fetch folder.
 */
#include "app/web/QueryOptions.h"

#include <array>

#include "engine/assets/JsonText.h"

namespace app {

namespace {

// Each key becomes "--" plus its name, so an entry here must match a command-line option.
constexpr std::array<std::string_view, 4> kKeys = {"level", "seed", "ads", "script"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Percent-decoding; a '%' not followed by two hex digits is an error.
bool Decode(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // The bounds tests make a cut-off escape such as "%4" fail instead of reading past the end.
      // For "%2F", hi is 2 and lo is 15, giving 47, a '/'.
      const int hi = i + 1 < in.size() ? HexDigit(in[i + 1]) : -1;
      const int lo = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      // Skips the two digits; the loop's own step passes the '%'.
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

}  // namespace

bool IsPagePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '.') return false;
  for (const char c : path) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return path.find("..") == std::string_view::npos && path.find("//") == std::string_view::npos && path.back() != '/';
}

engine::Status QueryToArguments(std::string_view query, QueryArguments& out) {
  out = {};
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    // Without a '&', amp is npos and substr takes the whole rest.
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first '=' splits, so "ads=fill=0" gives key "ads" and value "fill=0".
    const std::size_t eq = pair.find('=');
    std::string key, value;
    // Decoded after the split, so an escaped '&' or '=' stays part of its text.
    if (!Decode(pair.substr(0, eq), key))
      return engine::Status::Fail("query string: bad percent escape in " + engine::QuoteForMessage(pair, "\""));
    if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value))
      return engine::Status::Fail("query string: " + engine::QuoteForMessage(key, "") + ": bad percent escape");
    bool known = false;
    for (const auto k : kKeys) known = known || key == k;
    if (!known) {
      out.ignored.push_back(key);
      continue;
    }
    // Also catches a known key with no '=' at all.
    if (value.empty()) return engine::Status::Fail("query string: " + key + " needs a value");
    if (key == "script") {
      // Checks the decoded value, so "%2e%2e" is refused like "..".
      if (!IsPagePath(value))
        return engine::Status::Fail("query string: script " + engine::QuoteForMessage(value, "\"") +
                                    " is not a file beside the page (letters, digits, _ . - /, no ..)");
      value = std::string(kFetchedScriptDir) + "/" + value;
    }
    out.args.push_back("--" + key);
    out.args.push_back(value);
  }
  return engine::Status::Ok();
}

}  // namespace app
