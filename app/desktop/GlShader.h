#pragma once
// A linked OpenGL program from vertex and fragment source, with uniform look-ups.
#include <string>

#include "app/platform/Gl.h"

#include "engine/core/Status.h"

namespace app {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  /// Fails with the compiler's or linker's message, naming `name`.
  engine::Status Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(_program); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
  GLuint Id() const { return _program; }

 private:
  GLuint _program = 0;
};

}  // namespace app
