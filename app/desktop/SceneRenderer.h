#pragma once
// Draws an engine::RenderFrame with OpenGL 3.3: one lit shader (wrapped Lambert with a sky
// ambient, one directional and a few point lights), instanced batches per shape, the ground
// cut open by the holes through the stencil buffer, the holes' dark inner tubes, soft round
// shadows and the blended objects last.
#include <array>
#include <memory>
#include <vector>

#include "app/platform/Gl.h"

#include "app/desktop/GlMesh.h"
#include "app/desktop/GlShader.h"
#include "engine/core/Status.h"
#include "engine/render/RenderFrame.h"

namespace app {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Needs a current OpenGL 3.3 core context.
  engine::Status Init();
  void Draw(const engine::RenderFrame& frame, int width, int height);

 private:
  void DrawBatch(const GlMesh& mesh, const engine::DrawInstance* instances, std::size_t count);
  void SetMode(int mode);
  void SetChecker(const glm::vec4& color, float size);

  GlShader _shader;
  GLuint _instanceBuffer = 0;
  std::array<std::array<std::unique_ptr<GlMesh>, engine::kLodCount>, engine::kPrimitiveShapeCount> _shapes;
  std::unique_ptr<GlMesh> _disk;
  std::unique_ptr<GlMesh> _blob;  ///< a coarse disk: shadows fade out before their edge
  std::unique_ptr<GlMesh> _tube;
  std::vector<engine::DrawInstance> _scratch;
  GLint _uViewProj = -1, _uMode = -1, _uLightDir = -1, _uLightColor = -1, _uAmbient = -1, _uPointCount = -1,
        _uPointPos = -1, _uPointColor = -1, _uPointRange = -1, _uChecker = -1, _uCheckerSize = -1, _uCamera = -1,
        _uFogColor = -1, _uFog = -1;
};

}  // namespace app
