// One shader source for both dialects: the version line is replaced (or added) when the shader
// is compiled, and ES gets its default precisions before the first declaration.
#include "app/platform/GlslVersion.h"

#include <gtest/gtest.h>

namespace {

using app::GlslDialect;

TEST(GlslVersion, TheDialectsVersionLineReplacesTheSourcesOwn) {
  struct Case {
    std::string source;
    GlslDialect dialect;
    std::string expected;
  };
  const std::string body = "in vec3 a;\nvoid main() {}\n";
  const std::string es = "#version 300 es\nprecision highp float; precision highp int;\n";
  const std::vector<Case> cases = {
      {"#version 330 core\n" + body, GlslDialect::Core330, "#version 330 core\n" + body},
      {"#version 330 core\n" + body, GlslDialect::Es300, es + body},
      {body, GlslDialect::Core330, "#version 330 core\n" + body},
      {body, GlslDialect::Es300, es + body},
      {"\n  #version 330 core\n" + body, GlslDialect::Es300, es + body},  // blank lines before it go too
      {"#version 300 es\n" + body, GlslDialect::Core330, "#version 330 core\n" + body},
      {"#version 330 core", GlslDialect::Es300, es},
      // A version line further down is the source's business: only the first line is the version.
      {body + "#version 330 core\n", GlslDialect::Core330, "#version 330 core\n" + body + "#version 330 core\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::WithGlslVersion(c.source, c.dialect), c.expected) << c.source;
}

}  // namespace
