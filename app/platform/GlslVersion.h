#pragma once
// Shader sources are written once, for GLSL 3.30 and GLSL ES 3.00 alike; the version line (and,
// for ES, the default precisions) is chosen when a shader is compiled.
#include <string>
#include <string_view>

namespace app {

enum class GlslDialect {
  Core330,  ///< desktop OpenGL 3.3 core
  Es300,    ///< OpenGL ES 3.0 / WebGL 2
};

#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kBuildGlslDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kBuildGlslDialect = GlslDialect::Core330;
#endif

/// "#version 330 core" or "#version 300 es" (what Dear ImGui's OpenGL backend is given).
const char* GlslVersionLine(GlslDialect dialect = kBuildGlslDialect);

/// The source with its own version line, if it has one, replaced by the dialect's; for ES the
/// default float and int precisions follow it on a line of their own.
std::string WithGlslVersion(std::string_view source, GlslDialect dialect = kBuildGlslDialect);

}  // namespace app
