#pragma once
// The OpenGL header of this build: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES
// 3.0 (WebGL 2) in the browser. The renderer keeps to what both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// ES has only the single-precision forms of the depth calls.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void glDepthRange(double nearValue, double farValue) {
  glDepthRangef(static_cast<GLfloat>(nearValue), static_cast<GLfloat>(farValue));
}
#else
#include <epoxy/gl.h>
#endif
