/*
 * Keeps one mesh in GPU buffers and draws many copies with one call. Upload records the whole
 * attribute layout in a vertex array object, so Draw only has to bind that. The instance data
 * lives in a buffer the caller supplies, and Draw reads it from the start, so it has to be filled
 * beforehand.
 */
#include "app/desktop/GlMesh.h"

#include <cstdint>

#include "engine/render/RenderFrame.h"

namespace app {

namespace {
// OpenGL takes offsets into the bound buffer as pointers.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

GlMesh::~GlMesh() {
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Upload(const engine::MeshData& mesh, GLuint instanceBuffer) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);

  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                        Offset(offsetof(engine::MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                        Offset(offsetof(engine::MeshVertex, normal)));

  // glVertexAttribPointer records the buffer bound at that moment, so attributes set from here on
  // read instanceBuffer and the two above keep _vbo.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei stride = sizeof(engine::DrawInstance);
  auto instanced = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    glVertexAttribDivisor(location, 1);
  };
  const std::size_t model = offsetof(engine::DrawInstance, model);
  const std::size_t normal = offsetof(engine::DrawInstance, normalMatrix);
  // A matrix takes one attribute location per column: model uses 2 to 5, normalMatrix 6 to 8.
  // Column 2 of model starts 32 bytes into it.
  for (GLuint c = 0; c < 4; ++c) instanced(2 + c, 4, model + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c) instanced(6 + c, 3, normal + c * sizeof(glm::vec3));
  instanced(9, 4, offsetof(engine::DrawInstance, color));
  instanced(10, 3, offsetof(engine::DrawInstance, emissive));

  // The vertex array also remembers its index buffer, so this one must be bound while _vao is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  _indexCount = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
}

void GlMesh::Draw(std::size_t count) const {
  if (count == 0 || _indexCount == 0) return;
  glBindVertexArray(_vao);
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace app
