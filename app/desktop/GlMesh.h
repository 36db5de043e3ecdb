#pragma once
// A mesh on the GPU, drawn in instanced batches: per-vertex position and normal, per-instance
// engine::DrawInstance read from a shared instance buffer.
#include <cstddef>

#include "app/platform/Gl.h"

#include "engine/render/PrimitiveMesh.h"

namespace app {

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  /// Uploads the mesh and binds the instance attributes to `instanceBuffer`.
  void Upload(const engine::MeshData& mesh, GLuint instanceBuffer);
  /// Draws `count` instances already in the instance buffer.
  void Draw(std::size_t count) const;

 private:
  GLuint _vao = 0, _vbo = 0, _ibo = 0;
  GLsizei _indexCount = 0;
};

}  // namespace app
