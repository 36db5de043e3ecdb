#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/SceneShaders.h"

namespace app {

namespace {

engine::DrawInstance Flat(const glm::mat4& model, const glm::vec4& color, const glm::vec3& extra = glm::vec3(0.0f)) {
  engine::DrawInstance d;
  d.model = model;
  d.normalMatrix = glm::mat3(1.0f);
  d.color = color;
  d.emissive = extra;
  return d;
}

glm::mat4 AtHole(const engine::HoleDraw& h, float y, const glm::vec3& scale) {
  return glm::scale(glm::translate(glm::mat4(1.0f), {h.centerXZ.x, y, h.centerXZ.y}), scale);
}

/// Whether an instance reaches below the ground inside (or over the edge of) an opening.
bool ReachesIntoAHole(const engine::DrawInstance& d, const glm::vec3& unitHalf,
                      const std::vector<engine::HoleDraw>& holes) {
  const glm::mat3 m(d.model);
  const glm::vec3 half = glm::abs(m[0]) * unitHalf.x + glm::abs(m[1]) * unitHalf.y + glm::abs(m[2]) * unitHalf.z;
  const glm::vec3 center(d.model[3]);
  for (const auto& h : holes) {
    // Food resting on the ground sinks into it by a hair; that is not falling in.
    if (center.y - half.y > h.groundY - 0.01f) continue;
    const float reach = h.radius + std::max(half.x, half.z);
    const glm::vec2 off = glm::vec2(center.x, center.z) - h.centerXZ;
    if (glm::dot(off, off) < reach * reach) return true;
  }
  return false;
}

/// The shader body behind a version line and the variant's #defines.
std::string Variant(const char* body, const std::string& defines) { return "#version 330 core\n" + defines + body; }
/// A variant of a lit body, with the shared lighting between its #defines and itself.
std::string LitVariant(const char* body, const std::string& defines) {
  return Variant((std::string(scene_shaders::kLighting) + body).c_str(), defines);
}

/// The unit box of the ground: its top face is a grid fine enough for light and fog worked out
/// at its corners to stand for every pixel between them.
engine::MeshData GroundBoxMesh(int cells) {
  engine::MeshData mesh;
  // A grid of cells x cells quads on the face at `center` facing n, spanned by u and v.
  auto face = [&mesh](glm::vec3 center, glm::vec3 n, glm::vec3 u, glm::vec3 v, int cells) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto side = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(cells) * 2.0f - 1.0f;
        const float b = static_cast<float>(j) / static_cast<float>(cells) * 2.0f - 1.0f;
        mesh.vertices.push_back({center + a * u + b * v, n});
      }
    // cross(u, v) == n: (0, 0), (1, 0), (1, 1) winds counter-clockwise seen from outside.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
      for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
        const std::uint32_t p = base + j * side + i;
        mesh.indices.insert(mesh.indices.end(), {p, p + 1, p + side + 1, p, p + side + 1, p + side});
      }
  };
  const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
  face(y, {0, 1, 0}, z, x, cells);
  face(-y, {0, -1, 0}, x, z, 1);
  face(x, {1, 0, 0}, y, z, 1);
  face(-x, {-1, 0, 0}, z, y, 1);
  face(z, {0, 0, 1}, x, y, 1);
  face(-z, {0, 0, -1}, y, x, 1);
  return mesh;
}

/// The pixels (x, y, width, height) the holes and their tubes can cover; the whole screen when
/// one reaches behind the camera.
glm::ivec4 HolesOnScreen(const engine::RenderFrame& frame, const glm::mat4& viewProj, int width, int height) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& h : frame.holes) {
    // The rim reaches past the opening.
    const float r = h.radius + h.rimWidth;
    for (int i = 0; i < 8; ++i) {
      const glm::vec4 corner(h.centerXZ.x + ((i & 1) ? r : -r), (i & 2) ? h.groundY : h.groundY - h.depth,
                             h.centerXZ.y + ((i & 4) ? r : -r), 1.0f);
      const glm::vec4 clip = viewProj * corner;
      if (clip.w <= 1e-4f) return {0, 0, width, height};
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
  }
  lo = glm::clamp((lo * 0.5f + 0.5f) * glm::vec2(width, height), glm::vec2(0.0f), glm::vec2(width, height));
  hi = glm::clamp((hi * 0.5f + 0.5f) * glm::vec2(width, height), glm::vec2(0.0f), glm::vec2(width, height));
  const glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

}  // namespace

engine::Status SceneRenderer::Program::Build(const char* name, const char* vertex, const char* fragment) {
  if (auto st = shader.Build(name, vertex, fragment); !st) return st;
  viewProj = shader.Uniform("u_viewProj");
  lightDir = shader.Uniform("u_lightDir");
  lightColor = shader.Uniform("u_lightColor");
  ambient = shader.Uniform("u_ambient");
  pointCount = shader.Uniform("u_pointCount");
  pointPos = shader.Uniform("u_pointPos");
  pointColor = shader.Uniform("u_pointColor");
  pointRange = shader.Uniform("u_pointRange");
  camera = shader.Uniform("u_camera");
  fogColor = shader.Uniform("u_fogColor");
  fog = shader.Uniform("u_fog");
  accent = shader.Uniform("u_accent");
  patternSize = shader.Uniform("u_patternSize");
  pixelAngle = shader.Uniform("u_pixelAngle");
  return engine::Status::Ok();
}

void SceneRenderer::Program::Begin(const engine::RenderFrame& frame, const glm::mat4& viewProjection) const {
  shader.Use();
  glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lightDir, 1, glm::value_ptr(frame.lightDirection));
  glUniform3fv(lightColor, 1, glm::value_ptr(frame.lightColor));
  glUniform3fv(ambient, 1, glm::value_ptr(frame.ambient));
  glUniform3fv(camera, 1, glm::value_ptr(frame.cameraPosition));
  glUniform3fv(fogColor, 1, glm::value_ptr(glm::vec3(frame.clearColor)));
  glUniform2f(fog, 45.0f, 160.0f);
  if (pointCount < 0) return;
  const auto points = static_cast<GLint>(frame.pointLightCount);
  glUniform1i(pointCount, points);
  for (GLint i = 0; i < points; ++i) {
    const auto& l = frame.pointLights[static_cast<std::size_t>(i)];
    glUniform3fv(pointPos + i, 1, glm::value_ptr(l.position));
    glUniform3fv(pointColor + i, 1, glm::value_ptr(l.color));
    glUniform1f(pointRange + i, l.range > 0.0f ? l.range : 1.0f);
  }
}

SceneRenderer::~SceneRenderer() {
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

engine::Status SceneRenderer::Init() {
  namespace s = scene_shaders;
  for (std::size_t points = 0; points < 2; ++points) {
    const std::string defines = points ? "#define POINT_LIGHTS\n" : "";
    const std::string lit = LitVariant(s::kLitBody, defines);
    if (auto st = _lit[points].Build(points ? "lit with point lights" : "lit", s::kVertex, lit.c_str()); !st) return st;
    for (const bool scenery : {false, true}) {
      const std::string variant = defines + (scenery ? "#define SCENERY\n" : "");
      const std::string vertex = LitVariant(s::kLitVertexBody, variant);
      const std::string fragment = Variant(s::kLitVertexFragmentBody, variant);
      const std::string name =
          std::string(scenery ? "scenery" : "lit at vertices") + (points ? " with point lights" : "");
      Program& program = scenery ? _scenery[points] : _litAtVertices[points];
      if (auto st = program.Build(name.c_str(), vertex.c_str(), fragment.c_str()); !st) return st;
    }
    const std::string vertex = LitVariant(s::kGroundVertexBody, defines);
    for (std::size_t p = 0; p < engine::kGroundPatternCount; ++p) {
      const std::string fragment = Variant(s::kGroundBody, "#define GROUND_PATTERN " + std::to_string(p) + "\n");
      const std::string name = "ground " + std::to_string(p) + (points ? " with point lights" : "");
      if (auto st = _ground[points][p].Build(name.c_str(), vertex.c_str(), fragment.c_str()); !st) return st;
    }
  }
  if (auto st = _flat.Build("flat", s::kVertex, s::kFlat); !st) return st;
  if (auto st = _shadow.Build("shadow", s::kVertex, s::kShadow); !st) return st;
  if (auto st = _wall.Build("hole wall", s::kVertex, s::kHoleWall); !st) return st;
  glGenBuffers(1, &_instanceBuffer);
  // Every shape the engine knows, at every level of detail: a new shape is drawn as soon as
  // it has a mesh.
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod) {
      _shapes[i][lod] = std::make_unique<GlMesh>();
      _shapes[i][lod]->Upload(engine::BuildPrimitiveMesh(static_cast<engine::PrimitiveShape>(i),
                                                         engine::kLodSegments[lod]),
                              _instanceBuffer);
    }
  _groundBox = std::make_unique<GlMesh>();
  _groundBox->Upload(GroundBoxMesh(24), _instanceBuffer);
  _disk = std::make_unique<GlMesh>();
  _disk->Upload(engine::BuildDiskMesh(48), _instanceBuffer);
  _blob = std::make_unique<GlMesh>();
  _blob->Upload(engine::BuildDiskMesh(10), _instanceBuffer);
  _tube = std::make_unique<GlMesh>();
  _tube->Upload(engine::BuildInnerTubeMesh(48), _instanceBuffer);
  return engine::Status::Ok();
}

const SceneRenderer::Program& SceneRenderer::Ground(const engine::RenderFrame& frame,
                                                    engine::GroundPattern pattern) const {
  const auto p = std::min(static_cast<std::size_t>(pattern), std::size_t{engine::kGroundPatternCount} - 1);
  return _ground[frame.pointLightCount > 0 ? 1 : 0][p];
}

void SceneRenderer::DrawBatch(const GlMesh& mesh, const engine::DrawInstance* instances, std::size_t count) {
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Orphaning the buffer keeps the driver from waiting on the previous batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(engine::DrawInstance)), instances,
               GL_STREAM_DRAW);
  mesh.Draw(count);
}

void SceneRenderer::DrawLists(const engine::RenderFrame& frame, const glm::mat4& viewProj, const ShapeLists& lists) {
  for (std::size_t lod = 0; lod < engine::kLodCount; ++lod) {
    (lod == 0 ? Lit(frame) : LitAtVertices(frame)).Begin(frame, viewProj);
    for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
      DrawBatch(*_shapes[i][lod], lists[i][lod].data(), lists[i][lod].size());
  }
}

void SceneRenderer::DrawScenery(const engine::RenderFrame& frame, const glm::mat4& viewProj) {
  Scenery(frame).Begin(frame, viewProj);
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod)
      DrawBatch(*_shapes[i][lod], frame.backdrop[i][lod].data(), frame.backdrop[i][lod].size());
}

void SceneRenderer::SplitOpaque(const engine::RenderFrame& frame) {
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i) {
    const glm::vec3 unitHalf = engine::PrimitiveHalfExtents(static_cast<engine::PrimitiveShape>(i));
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod) {
      auto& above = _above[i][lod];
      auto& sunk = _sunk[i][lod];
      above.clear();
      sunk.clear();
      for (const auto& d : frame.opaque[i][lod])
        (ReachesIntoAHole(d, unitHalf, frame.holes) ? sunk : above).push_back(d);
    }
  }
}

void SceneRenderer::Draw(const engine::RenderFrame& frame, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors z (see engine::ViewMatrixFor), so outward faces reach the screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const glm::mat4 viewProj = frame.projection * frame.view;
  const bool holes = !frame.holes.empty();
  SplitOpaque(frame);

  // 1. The food and props standing above the ground, first: the depth test then spares the
  // ground's pixels under them.
  DrawLists(frame, viewProj, _above);

  // 2. The ground, whole, in its pattern.
  for (const auto& g : frame.grounds) {
    const Program& p = Ground(frame, g.pattern);
    p.Begin(frame, viewProj);
    glUniform4fv(p.accent, 1, glm::value_ptr(g.checkerColor));
    glUniform1f(p.patternSize, g.checkerSize);
    // projection[1][1] is 1 / tan(half the vertical field of view).
    glUniform1f(p.pixelAngle,
                2.0f / (std::max(frame.projection[1][1], 1e-4f) * static_cast<float>(std::max(height, 1))));
    const GlMesh& mesh =
        g.shape == engine::PrimitiveShape::Box ? *_groundBox : *_shapes[static_cast<std::size_t>(g.shape)][0];
    DrawBatch(mesh, &g.instance, 1);
  }

  // 3. The scenery around and below the ground: behind the ground it costs little, the depth
  // test turns it away, and inside the openings too, the ground being still whole there.
  DrawScenery(frame, viewProj);

  // 4. Rims and shadows lie on the ground, pulled towards the camera so they win the depth
  // test against it. They write no depth: the openings are cut through them next.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  _scratch.clear();
  for (const auto& h : frame.holes) {
    if (h.rimWidth <= 0.0f || h.rimColor.w <= 0.0f) continue;
    const float r = h.radius + h.rimWidth;
    _scratch.push_back(Flat(AtHole(h, h.groundY, {r, 1.0f, r}), h.rimColor));
  }
  _flat.Begin(frame, viewProj);
  DrawBatch(*_disk, _scratch.data(), _scratch.size());
  if (!frame.shadows.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonOffset(-2.0f, -8.0f);
    _scratch.clear();
    for (const auto& s : frame.shadows)
      _scratch.push_back(Flat(glm::scale(glm::translate(glm::mat4(1.0f), s.center), {s.radii.x, 1.0f, s.radii.y}),
                              glm::vec4(0.08f, 0.06f, 0.18f, s.alpha)));
    _shadow.Begin(frame, viewProj);
    DrawBatch(*_blob, _scratch.data(), _scratch.size());
    glDisable(GL_BLEND);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);

  // 5. The openings: marked in the stencil buffer where they can be seen (anything nearer,
  // a raised ground or food over the edge included, keeps covering them), pushed back to the
  // far plane there, and the inside of the hole drawn through them: the wall and the floor,
  // only where an opening shows them (the tube reaches below the ground and must not hang
  // out under its edge). The stencil test runs only in the holes' part of the screen.
  if (holes) {
    glEnable(GL_SCISSOR_TEST);
    const glm::ivec4 box = HolesOnScreen(frame, viewProj, width, height);
    glScissor(box.x, box.y, box.z, box.w);
    _flat.Begin(frame, viewProj);
    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(Flat(AtHole(h, h.groundY, {h.radius, 1.0f, h.radius}), {1, 1, 1, 1}));
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawBatch(*_disk, _scratch.data(), _scratch.size());
    glDisable(GL_POLYGON_OFFSET_FILL);

    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glDepthRange(1.0, 1.0);
    DrawBatch(*_disk, _scratch.data(), _scratch.size());
    glDepthRange(0.0, 1.0);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(
          Flat(AtHole(h, h.groundY, {h.radius, h.depth, h.radius}), h.innerColor, {h.depth, h.radius, 0}));
    _wall.Begin(frame, viewProj);
    DrawBatch(*_tube, _scratch.data(), _scratch.size());
    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(Flat(AtHole(h, h.groundY - h.depth, {h.radius, 1.0f, h.radius}),
                              glm::vec4(glm::vec3(h.innerColor) * 0.1f, 1.0f)));
    _flat.Begin(frame, viewProj);
    DrawBatch(*_disk, _scratch.data(), _scratch.size());
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
  }

  // 6. What falls into the holes, over their insides.
  DrawLists(frame, viewProj, _sunk);

  // 7. Blended objects, far to near.
  if (!frame.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& t : frame.transparent)
      DrawBatch(*_shapes[static_cast<std::size_t>(t.shape)][t.lod], &t.instance, 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
}

}  // namespace app
