#include "engine/assets/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

/// Builds the document like the library's own parser, but keeps the position and the
/// reason of a syntax error instead of throwing it.
class ErrorKeepingParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit ErrorKeepingParser(nlohmann::json& out)
      : nlohmann::detail::json_sax_dom_parser<nlohmann::json>(out, /*allow_exceptions=*/false) {}

  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
    failed = true;
    byte = position;
    token = lastToken;
    reason = error.what();
    return false;
  }

  bool failed = false;
  std::size_t byte = 0;
  std::string token;
  std::string reason;
};

/// The library's reason without its code and position prefix, which we give ourselves.
std::string Reason(const ErrorKeepingParser& p) {
  std::string text = p.reason;
  if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
  // The library quotes the whole token it read (as what it read last, or as a number too big
  // for a double); a long bad value is cut.
  const std::string quoted = "'" + p.token + "'";
  if (p.token.size() > 80)
    for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1))
      text.replace(at, quoted.size(), QuoteForMessage(p.token));
  return text;
}

}  // namespace

std::string QuoteForMessage(std::string_view value, std::string_view mark) {
  constexpr std::size_t kMax = 80;
  const std::string m(mark);
  if (value.size() <= kMax) return m + std::string(value) + m;
  return m + std::string(value.substr(0, kMax)) + "..." + m + " (" + std::to_string(value.size()) + " characters)";
}

Status ParseJson(std::string_view text, const std::string& source, nlohmann::json& out) {
  nlohmann::json parsed;
  ErrorKeepingParser parser(parsed);
  const bool ok = nlohmann::json::sax_parse(text, &parser) && !parser.failed;
  if (ok) {
    out = std::move(parsed);
    return Status::Ok();
  }
  // The position is the count of bytes read, the offending one included.
  const std::size_t end = std::min(parser.byte, text.size());
  const std::size_t at = end > 0 ? end - 1 : 0;
  const std::string_view before = text.substr(0, at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  const std::size_t column = at - lineStart + 1;
  return Status::Fail(source + ": not valid JSON at line " + std::to_string(line) + ", column " +
                      std::to_string(column) + ": " + Reason(parser));
}

}  // namespace engine
