/*
 * Sets up the surroundings a staging scene needs and offers boxes to fill it with. MakeStagingSet
 * creates ground, light, camera and hint canvas in the world and hands back plain pointers to
 * three of them; the world made those objects, so the set does not own them.
 */
#include "scenes/StagingParts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Widgets.h"
#include "scenes/UiFactory.h"

namespace scenes {

StagingSet MakeStagingSet(engine::World& world, float size, const glm::vec3& cameraPosition, const std::string& hint) {
  StagingSet set;
  engine::Object& ground = world.CreateObject("Ground");
  // Half the ground's height of 1 below zero, which brings its top to y = 0.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.GetTransform().SetLocalScale({size, 1.0f, size});
  ground.AddComponent<engine::BoxCollider>().SetGround(true);
  const glm::vec4 color{0.55f, 0.78f, 0.5f, 1.0f};
  // The second colour is the first darkened by 8 percent, with alpha put back to 1 so it stays
  // opaque.
  ground.AddComponent<engine::GroundRenderer>(color, glm::vec4(glm::vec3(color) * 0.92f, 1.0f));
  set.ground = &ground;

  engine::Object& sun = world.CreateObject("Light");
  sun.GetTransform().SetLocalEulerAngles({55.0f, -35.0f, 0.0f});
  sun.AddComponent<engine::Light>();

  engine::Object& camera = world.CreateObject("MainCamera");
  camera.AddComponent<engine::Camera>().fieldOfView = 55.0f;
  camera.GetTransform().SetPosition(cameraPosition);
  // Must follow SetPosition, since the direction is taken from where the camera stands; a camera
  // at the origin would have none.
  camera.GetTransform().LookAt(glm::vec3(0.0f));
  set.camera = &camera;

  engine::Object& canvas = MakeCanvas(world, "StagingCanvas", 10);
  MakeLabel(world, canvas, "Hint", hint, {0.5f, 0.05f}, {1200, 40}, 26.0f);
  set.canvas = &canvas;
  return set;
}

engine::Object& MakeStagingBox(engine::World& world, const std::string& name, const glm::vec3& position,
                               const glm::vec3& size, const glm::vec4& color, engine::Transform* parent) {
  engine::Object& o = world.CreateObject(name, parent);
  // The position is set in world space but the scale is local, so under a scaled parent the box's
  // size is multiplied by the parent's.
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, color);
  return o;
}

}  // namespace scenes
