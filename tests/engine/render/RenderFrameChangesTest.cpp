// A frame gathered again after a change shows what a frame gathered afresh shows: the lists
// kept from the last frame follow moves, settings, switching on and off, destruction, new
// renderers and a moving view.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

using engine::PrimitiveShape;

/// A frame in a form that does not depend on the order within its lists.
struct Seen {
  std::vector<std::vector<std::vector<float>>> lists;  // by shape and detail, opaque then backdrop
  std::vector<std::vector<float>> transparent;         // in drawing order
  std::vector<std::vector<float>> shadows;
  std::vector<std::vector<float>> grounds;
  std::size_t culled = 0;
  bool operator==(const Seen&) const = default;
};

std::vector<float> Flat(const engine::DrawInstance& d) {
  std::vector<float> v;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) v.push_back(d.model[c][r]);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) v.push_back(d.normalMatrix[c][r]);
  for (int i = 0; i < 4; ++i) v.push_back(d.color[i]);
  for (int i = 0; i < 3; ++i) v.push_back(d.emissive[i]);
  return v;
}

Seen See(const engine::RenderFrame& f) {
  Seen s;
  for (const auto* lists : {&f.opaque, &f.backdrop})
    for (const auto& lods : *lists)
      for (const auto& list : lods) {
        std::vector<std::vector<float>> items;
        for (const auto& d : list) items.push_back(Flat(d));
        std::sort(items.begin(), items.end());
        s.lists.push_back(items);
      }
  for (const auto& t : f.transparent) {
    auto v = Flat(t.instance);
    v.push_back(static_cast<float>(t.shape));
    v.push_back(static_cast<float>(t.lod));
    s.transparent.push_back(v);
  }
  for (const auto& b : f.shadows)
    s.shadows.push_back({b.center.x, b.center.y, b.center.z, b.radii.x, b.radii.y, b.alpha});
  std::sort(s.shadows.begin(), s.shadows.end());
  for (const auto& g : f.grounds) s.grounds.push_back(Flat(g.instance));
  s.culled = f.culled;
  return s;
}

struct Scene {
  engine::World world;
  engine::Object* camera = nullptr;
  engine::GroundRenderer* ground = nullptr;
  std::vector<engine::Object*> things;  // a parent with two touching parts each
  engine::Object* off = nullptr;        // a thing switched off

  Scene() {
    camera = &world.CreateObject("Camera");
    camera->GetTransform().SetPosition({0, 10, -10});
    camera->GetTransform().LookAt({0, 0, 0});
    camera->AddComponent<engine::Camera>();
    engine::Object& g = world.CreateObject("Ground");
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.GetTransform().SetLocalScale({60, 1, 60});
    ground = &g.AddComponent<engine::GroundRenderer>(glm::vec4(0.9f, 0.9f, 0.8f, 1.0f));
    // Near, far (coarser meshes, no shadow) and behind the camera (culled).
    for (glm::vec3 at :
         {glm::vec3(0, 0, 0), glm::vec3(2, 0, 1), glm::vec3(-3, 0, 2), glm::vec3(0, 0, 25), glm::vec3(0, 0, -30)})
      things.push_back(&Thing(at));
    off = &Thing({1, 0, -2});
    off->SetActive(false);
  }
  engine::Object& Thing(glm::vec3 at) {
    engine::Object& root = world.CreateObject("Thing");
    root.GetTransform().SetPosition(at);
    for (float x : {-0.3f, 0.3f}) {
      engine::Object& part = world.CreateObject("Part", &root.GetTransform());
      part.GetTransform().SetLocalPosition({x, 0.5f, 0});
      part.GetTransform().SetLocalScale({0.7f, 1.0f, 0.7f});
      part.AddComponent<engine::MeshRenderer>(x < 0 ? PrimitiveShape::Box : PrimitiveShape::Sphere);
    }
    return root;
  }
  engine::MeshRenderer& PartOf(std::size_t thing, std::size_t part) {
    return *things[thing]->GetTransform().Child(part).GetObject().GetComponent<engine::MeshRenderer>();
  }
};

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class RenderFrameChangesTest : public ::testing::TestWithParam<Change> {};

TEST_P(RenderFrameChangesTest, GatheringAgainShowsWhatAFreshGatheringShows) {
  Scene scene;
  engine::RenderFrame kept;
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, kept);
  const Seen before = See(kept);

  GetParam().apply(scene);
  scene.world.Step(1.0f / 60.0f);  // destruction is done at the end of a frame
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, kept);
  engine::RenderFrame fresh;
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, fresh);

  EXPECT_EQ(See(kept), See(fresh));
  EXPECT_NE(See(fresh), before) << "the change shows in the frame";
}

const Change kChanges[] = {
    {"MoveAThing",
     [](Scene& s) {
       s.things[0]->GetTransform().SetPosition({1, 0, 3});
     }},
    {"TurnAPart",
     [](Scene& s) {
       s.PartOf(1, 0).GetTransform().SetLocalEulerAngles({0, 45, 30});
     }},
    {"LiftAThing",
     [](Scene& s) {
       s.things[1]->GetTransform().SetPosition({2, 1.5f, 1});
     }},
    {"RecolourAPart",
     [](Scene& s) {
       s.PartOf(0, 1).EditMaterial().color = {1, 0, 0, 1};
     }},
    {"MakeAPartSeeThrough", [](Scene& s) { s.PartOf(2, 0).EditMaterial().color.w = 0.5f; }},
    {"ChangeAShape", [](Scene& s) { s.PartOf(2, 1).SetShape(PrimitiveShape::Cone); }},
    {"MoveAPartBehindTheOpenings", [](Scene& s) { s.PartOf(0, 0).SetOutsideOpenings(true); }},
    {"StopAShadow",
     [](Scene& s) {
       s.PartOf(1, 0).SetCastShadow(false);
       s.PartOf(1, 1).SetCastShadow(false);
     }},
    {"HideAPart", [](Scene& s) { s.PartOf(0, 0).SetVisible(false); }},
    {"DisableAPart", [](Scene& s) { s.PartOf(1, 1).SetEnabled(false); }},
    {"SwitchAThingOff", [](Scene& s) { s.things[2]->SetActive(false); }},
    {"SwitchAThingOn", [](Scene& s) { s.off->SetActive(true); }},
    {"ShrinkAPartToNothing", [](Scene& s) { s.PartOf(0, 1).GetTransform().SetLocalScale(glm::vec3(0.0f)); }},
    {"DestroyAThing", [](Scene& s) { s.world.Destroy(*s.things[1]); }},
    {"DestroyARenderer", [](Scene& s) { s.world.Destroy(s.PartOf(2, 0)); }},
    {"DestroyAndAdd",
     [](Scene& s) {
       s.world.Destroy(*s.things[0]);
       s.Thing({-1, 0, -1});
     }},
    {"AddAThing",
     [](Scene& s) {
       s.Thing({3, 0, 3});
     }},
    {"MoveAPartToAnotherThing",
     [](Scene& s) { s.PartOf(0, 0).GetTransform().SetParent(&s.things[1]->GetTransform(), true); }},
    {"TurnTheCamera",
     [](Scene& s) {
       s.camera->GetTransform().LookAt({0, 0, 28});
     }},
    {"MoveTheCameraAway",
     [](Scene& s) {
       s.camera->GetTransform().SetPosition({0, 30, -30});
     }},
    {"RaiseTheGround",
     [](Scene& s) {
       s.ground->GetTransform().SetPosition({0, -0.2f, 0});
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RenderFrameChangesTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(RenderFrameWorlds, AFrameGatheredFromAnotherWorldShowsOnlyThatWorld) {
  Scene a;
  Scene b;
  b.things[0]->GetTransform().SetPosition({4, 0, 4});
  engine::RenderFrame frame;
  engine::CollectRenderFrame(a.world, 1.5f, frame);
  engine::CollectRenderFrame(b.world, 1.5f, frame);
  engine::RenderFrame fresh;
  engine::CollectRenderFrame(b.world, 1.5f, fresh);
  EXPECT_EQ(See(frame), See(fresh));
}

}  // namespace
}  // namespace enginetest
