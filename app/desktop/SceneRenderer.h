#pragma once
// Draws an engine::RenderFrame with OpenGL 3.3 / ES 3.0: instanced batches of every mesh the
// frame uses, each kind of surface with its own small shader (food and props lit with a sheen,
// the ground in its theme's pattern, the holes' walls darkening with depth), the ground cut
// open by the holes through the stencil buffer, soft round shadows and the blended objects
// last. Food is drawn before the ground so the ground's costly pixels are not shaded under it.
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

  /// Needs a current OpenGL 3.3 core (or ES 3.0) context.
  engine::Status Init();
  void Draw(const engine::RenderFrame& frame, int width, int height);

 private:
  /// A linked program and the uniforms the scene sets on it (-1 where it has none).
  struct Program {
    GlShader shader;
    GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, pointCount = -1, pointPos = -1, pointColor = -1,
          pointRange = -1, camera = -1, fogColor = -1, fog = -1, accent = -1, patternSize = -1, pixelAngle = -1;
    engine::Status Build(const char* name, const char* vertex, const char* fragment);
    /// Uses the program and gives it the frame's camera, lights and fog.
    void Begin(const engine::RenderFrame& frame, const glm::mat4& viewProjection) const;
  };
  using ShapeLists =
      std::array<std::array<std::vector<engine::DrawInstance>, engine::kLodCount>, engine::kPrimitiveShapeCount>;

  void DrawBatch(const GlMesh& mesh, const engine::DrawInstance* instances, std::size_t count);
  /// The finest level of detail lit at every pixel, the coarser ones (small on screen) at
  /// their vertices.
  void DrawLists(const engine::RenderFrame& frame, const glm::mat4& viewProj, const ShapeLists& lists);
  void DrawScenery(const engine::RenderFrame& frame, const glm::mat4& viewProj);
  /// Splits the frame's opaque lists into what stands above the ground and what reaches
  /// down into an opening (drawn after the inside of the hole, which would cover it).
  void SplitOpaque(const engine::RenderFrame& frame);

  /// The variant for this frame: with point lights only when it has any.
  const Program& Lit(const engine::RenderFrame& frame) const { return _lit[frame.pointLightCount > 0 ? 1 : 0]; }
  const Program& LitAtVertices(const engine::RenderFrame& frame) const {
    return _litAtVertices[frame.pointLightCount > 0 ? 1 : 0];
  }
  const Program& Scenery(const engine::RenderFrame& frame) const { return _scenery[frame.pointLightCount > 0 ? 1 : 0]; }
  const Program& Ground(const engine::RenderFrame& frame, engine::GroundPattern pattern) const;

  std::array<Program, 2> _lit;            ///< without and with point lights
  std::array<Program, 2> _litAtVertices;  ///< the same for things small on screen
  std::array<Program, 2> _scenery;        ///< lit at the vertices, fogged at the pixels
  Program _flat, _shadow, _wall;
  std::array<std::array<Program, engine::kGroundPatternCount>, 2> _ground;
  GLuint _instanceBuffer = 0;
  std::array<std::array<std::unique_ptr<GlMesh>, engine::kLodCount>, engine::kPrimitiveShapeCount> _shapes;
  std::unique_ptr<GlMesh> _groundBox;  ///< the unit box with its top a fine grid
  std::unique_ptr<GlMesh> _disk;
  std::unique_ptr<GlMesh> _blob;  ///< a coarse disk: shadows fade out before their edge
  std::unique_ptr<GlMesh> _tube;
  std::vector<engine::DrawInstance> _scratch;
  ShapeLists _above, _sunk;
};

}  // namespace app
