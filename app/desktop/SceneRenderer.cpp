#include "app/desktop/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

constexpr int kModeLit = 0;
constexpr int kModeFlat = 1;
constexpr int kModeShadow = 2;
constexpr int kModeHoleWall = 3;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
layout(location = 10) in vec3 a_emissive;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec4 v_color;
out vec3 v_emissive;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = a_normalMatrix * a_normal;
  v_local = a_position;
  v_color = a_color;
  v_emissive = a_emissive;
  gl_Position = u_viewProj * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec4 v_color;
in vec3 v_emissive;
out vec4 o_color;
uniform int u_mode;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec3 u_pointPos[4];
uniform vec3 u_pointColor[4];
uniform float u_pointRange[4];
uniform vec4 u_checker;
uniform float u_checkerSize;
uniform vec3 u_camera;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
void main() {
  if (u_mode == 2) {
    float d = length(v_local.xz);
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.35, 1.0, d)));
    return;
  }
  if (u_mode == 3) {
    // Darker the deeper down the wall.
    float depth = clamp(-v_local.y, 0.0, 1.0);
    o_color = vec4(v_color.rgb * mix(1.0, 0.3, sqrt(depth)), 1.0);
    return;
  }
  vec4 base = v_color;
  if (u_checker.a > 0.0) {
    vec2 cell = floor(v_world.xz / u_checkerSize);
    if (mod(cell.x + cell.y, 2.0) >= 1.0) base.rgb = mix(base.rgb, u_checker.rgb, u_checker.a);
  }
  vec3 color;
  if (u_mode == 1) {
    color = base.rgb + v_emissive;
  } else {
    vec3 n = normalize(v_normal);
    float wrap = clamp((dot(n, -u_lightDir) + 0.35) / 1.35, 0.0, 1.0);
    vec3 sky = u_ambient * mix(0.8, 1.05, n.y * 0.5 + 0.5);
    vec3 light = sky + u_lightColor * wrap * 0.58;
    for (int i = 0; i < u_pointCount; ++i) {
      vec3 toLight = u_pointPos[i] - v_world;
      float dist = length(toLight);
      float fade = clamp(1.0 - dist / u_pointRange[i], 0.0, 1.0);
      light += u_pointColor[i] * max(dot(n, toLight / max(dist, 1e-4)), 0.0) * fade * fade * 0.65;
    }
    color = base.rgb * light + v_emissive;
  }
  float fog = clamp((length(v_world - u_camera) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  o_color = vec4(mix(color, u_fogColor, fog * fog), base.a);
}
)";

engine::DrawInstance Flat(const glm::mat4& model, const glm::vec4& color) {
  engine::DrawInstance d;
  d.model = model;
  d.normalMatrix = glm::mat3(1.0f);
  d.color = color;
  return d;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

engine::Status SceneRenderer::Init() {
  if (auto st = _shader.Build("lit", kVertexShader, kFragmentShader); !st) return st;
  glGenBuffers(1, &_instanceBuffer);
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod) {
      _shapes[i][lod] = std::make_unique<GlMesh>();
      _shapes[i][lod]->Upload(engine::BuildPrimitiveMesh(static_cast<engine::PrimitiveShape>(i),
                                                         engine::kLodSegments[lod]),
                              _instanceBuffer);
    }
  _disk = std::make_unique<GlMesh>();
  _disk->Upload(engine::BuildDiskMesh(48), _instanceBuffer);
  _blob = std::make_unique<GlMesh>();
  _blob->Upload(engine::BuildDiskMesh(10), _instanceBuffer);
  _tube = std::make_unique<GlMesh>();
  _tube->Upload(engine::BuildInnerTubeMesh(48), _instanceBuffer);

  const GLuint p = _shader.Id();
  _uViewProj = glGetUniformLocation(p, "u_viewProj");
  _uMode = glGetUniformLocation(p, "u_mode");
  _uLightDir = glGetUniformLocation(p, "u_lightDir");
  _uLightColor = glGetUniformLocation(p, "u_lightColor");
  _uAmbient = glGetUniformLocation(p, "u_ambient");
  _uPointCount = glGetUniformLocation(p, "u_pointCount");
  _uPointPos = glGetUniformLocation(p, "u_pointPos");
  _uPointColor = glGetUniformLocation(p, "u_pointColor");
  _uPointRange = glGetUniformLocation(p, "u_pointRange");
  _uChecker = glGetUniformLocation(p, "u_checker");
  _uCheckerSize = glGetUniformLocation(p, "u_checkerSize");
  _uCamera = glGetUniformLocation(p, "u_camera");
  _uFogColor = glGetUniformLocation(p, "u_fogColor");
  _uFog = glGetUniformLocation(p, "u_fog");
  return engine::Status::Ok();
}

void SceneRenderer::DrawBatch(const GlMesh& mesh, const engine::DrawInstance* instances, std::size_t count) {
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Orphaning the buffer keeps the driver from waiting on the previous batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(engine::DrawInstance)), instances,
               GL_STREAM_DRAW);
  mesh.Draw(count);
}

void SceneRenderer::SetMode(int mode) { glUniform1i(_uMode, mode); }

void SceneRenderer::SetChecker(const glm::vec4& color, float size) {
  glUniform4fv(_uChecker, 1, glm::value_ptr(color));
  glUniform1f(_uCheckerSize, size);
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

  _shader.Use();
  const glm::mat4 viewProj = frame.projection * frame.view;
  glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(_uLightDir, 1, glm::value_ptr(frame.lightDirection));
  glUniform3fv(_uLightColor, 1, glm::value_ptr(frame.lightColor));
  glUniform3fv(_uAmbient, 1, glm::value_ptr(frame.ambient));
  glUniform3fv(_uCamera, 1, glm::value_ptr(frame.cameraPosition));
  glUniform3fv(_uFogColor, 1, glm::value_ptr(glm::vec3(frame.clearColor)));
  glUniform2f(_uFog, 45.0f, 160.0f);
  const auto points = static_cast<GLint>(frame.pointLightCount);
  glUniform1i(_uPointCount, points);
  for (GLint i = 0; i < points; ++i) {
    const auto& l = frame.pointLights[static_cast<std::size_t>(i)];
    glUniform3fv(_uPointPos + i, 1, glm::value_ptr(l.position));
    glUniform3fv(_uPointColor + i, 1, glm::value_ptr(l.color));
    glUniform1f(_uPointRange + i, l.range > 0.0f ? l.range : 1.0f);
  }
  SetChecker(glm::vec4(0.0f), 1.0f);

  // 1. The ground, whole.
  SetMode(kModeLit);
  for (const auto& g : frame.grounds) {
    SetChecker(g.checkerColor, g.checkerSize);
    DrawBatch(*_shapes[static_cast<std::size_t>(g.shape)][0], &g.instance, 1);
  }
  SetChecker(glm::vec4(0.0f), 1.0f);

  // 2. The openings: marked in the stencil buffer where they can be seen (anything nearer,
  // a raised ground included, keeps covering them), then pushed back to the far plane there
  // so the inside of the hole can be drawn through the ground.
  const bool holes = !frame.holes.empty();
  if (holes) {
    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(Flat(glm::scale(glm::translate(glm::mat4(1.0f), {h.centerXZ.x, h.groundY, h.centerXZ.y}),
                                         {h.radius, 1.0f, h.radius}),
                              glm::vec4(1.0f)));
    SetMode(kModeFlat);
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
    glStencilFunc(GL_EQUAL, 0, 0xFF);
  }

  // 3. Rims and shadows lie on the ground, outside the openings: pulled towards the camera so
  // they win the depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  _scratch.clear();
  for (const auto& h : frame.holes) {
    if (h.rimWidth <= 0.0f || h.rimColor.w <= 0.0f) continue;
    const float r = h.radius + h.rimWidth;
    _scratch.push_back(
        Flat(glm::scale(glm::translate(glm::mat4(1.0f), {h.centerXZ.x, h.groundY, h.centerXZ.y}), {r, 1.0f, r}),
             h.rimColor));
  }
  SetMode(kModeFlat);
  DrawBatch(*_disk, _scratch.data(), _scratch.size());

  if (!frame.shadows.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glPolygonOffset(-2.0f, -8.0f);
    _scratch.clear();
    for (const auto& s : frame.shadows)
      _scratch.push_back(Flat(glm::scale(glm::translate(glm::mat4(1.0f), s.center), {s.radii.x, 1.0f, s.radii.y}),
                              glm::vec4(0.08f, 0.06f, 0.18f, s.alpha)));
    SetMode(kModeShadow);
    DrawBatch(*_blob, _scratch.data(), _scratch.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // 4. Inside the holes, the wall and the floor, only where an opening shows them: the tube
  // reaches below the ground and must not hang out under its edge. The scenery below the
  // ground goes only outside the openings, or it would fill them.
  if (holes) glStencilFunc(GL_EQUAL, 0, 0xFF);
  SetMode(kModeLit);
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod)
      DrawBatch(*_shapes[i][lod], frame.backdrop[i][lod].data(), frame.backdrop[i][lod].size());
  if (holes) {
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(Flat(glm::scale(glm::translate(glm::mat4(1.0f), {h.centerXZ.x, h.groundY, h.centerXZ.y}),
                                         {h.radius, h.depth, h.radius}),
                              h.innerColor));
    SetMode(kModeHoleWall);
    DrawBatch(*_tube, _scratch.data(), _scratch.size());
    _scratch.clear();
    for (const auto& h : frame.holes)
      _scratch.push_back(
          Flat(glm::scale(glm::translate(glm::mat4(1.0f), {h.centerXZ.x, h.groundY - h.depth, h.centerXZ.y}),
                          {h.radius, 1.0f, h.radius}),
               glm::vec4(glm::vec3(h.innerColor) * 0.3f, 1.0f)));
    SetMode(kModeFlat);
    DrawBatch(*_disk, _scratch.data(), _scratch.size());
    glDisable(GL_STENCIL_TEST);
  }

  // 5. Everything else, batched by shape.
  SetMode(kModeLit);
  for (std::size_t i = 0; i < engine::kPrimitiveShapeCount; ++i)
    for (std::size_t lod = 0; lod < engine::kLodCount; ++lod)
      DrawBatch(*_shapes[i][lod], frame.opaque[i][lod].data(), frame.opaque[i][lod].size());

  // 6. Blended objects, far to near.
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
