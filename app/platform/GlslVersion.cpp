#include "app/platform/GlslVersion.h"

namespace app {

const char* GlslVersionLine(GlslDialect dialect) {
  return dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";
}

std::string WithGlslVersion(std::string_view source, GlslDialect dialect) {
  // Only blank space may stand before a version line; drop it with the line.
  const std::size_t first = source.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && source.substr(first).starts_with("#version")) {
    const std::size_t end = source.find('\n', first);
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
  }
  std::string out = GlslVersionLine(dialect);
  if (dialect == GlslDialect::Es300) out += "\nprecision highp float; precision highp int;";
  out += '\n';
  out += source;
  return out;
}

}  // namespace app
