/*
 * Compiles a vertex and a fragment stage and links them into one program. Build replaces the held
 * program only after every step has succeeded, so a failed rebuild leaves the earlier one in
 * place; after a successful one, uniform locations must be looked up again.
 */
#include "app/desktop/GlShader.h"

#include <vector>

#include "app/platform/GlslVersion.h"

namespace app {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminator and is 0 when there is no log; at least one zero
  // byte keeps text.data() a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// Returns 0 on failure and fills error only then.
GLuint Compile(GLenum type, const char* written, std::string& error) {
  const std::string text = WithGlslVersion(written);
  const char* source = text.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (_program) glDeleteProgram(_program);
}

engine::Status GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  std::string error;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return engine::Status::Fail("shader " + name + ": vertex stage: " + error);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return engine::Status::Fail("shader " + name + ": fragment stage: " + error);
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion and go with the program, so no return
  // below has to free them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = InfoLog(program, true);
    glDeleteProgram(program);
    return engine::Status::Fail("shader " + name + ": link: " + error);
  }
  if (_program) glDeleteProgram(_program);
  _program = program;
  return engine::Status::Ok();
}

}  // namespace app
