// A frame gathered again after a change shows what a frame gathered afresh shows: the lists
// kept from the last frame follow moves, settings, switching on and off, destruction, new
// renderers and a moving view, also over a field wider than the view while things change.
#include <algorithm>
#include <cmath>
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
  // Empty lists are kept too, so a list's place tells its shape and detail, and an item that lands
  // in the wrong list makes two frames differ.
  std::vector<std::vector<std::vector<float>>> lists;  // by shape and detail, opaque then backdrop
  std::vector<std::vector<float>> transparent;         // in drawing order
  std::vector<std::vector<float>> shadows;
  std::vector<std::vector<float>> grounds;
  std::size_t culled = 0;
  // Floats are compared without a tolerance, so a kept item has to hold the very values that a
  // fresh gathering works out, not merely close ones.
  bool operator==(const Seen&) const = default;
};

// Gives 32 floats: 16 of the model matrix, 9 of the normal matrix, 4 of colour and 3 of emission.
// Vectors of floats can be both sorted and compared, which `See` relies on.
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
        // The order within one list carries no meaning and may differ between a kept and a fresh
        // frame, so sorting takes it out of the comparison.
        std::sort(items.begin(), items.end());
        s.lists.push_back(items);
      }
  // Left unsorted, because see-through items blend and their order is part of the picture. Shapes
  // and details are mixed in this one list, so both are added to each item.
  for (const auto& t : f.transparent) {
    auto v = Flat(t.instance);
    v.push_back(static_cast<float>(t.shape));
    v.push_back(static_cast<float>(t.lod));
    s.transparent.push_back(v);
  }
  for (const auto& b : f.shadows)
    s.shadows.push_back({b.center.x, b.center.y, b.center.z, b.radii.x, b.radii.y, b.alpha});
  // Shadows are sorted like the opaque lists, while the grounds below are compared in the order
  // the frame holds them.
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

  // Builds the same content on each run, so a test can hold one frame against another and a change
  // can pick its target by index.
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
    // Kept out of `things` and switched off before the first gathering, so switching it on later
    // brings in something no earlier frame has shown.
    off = &Thing({1, 0, -2});
    off->SetActive(false);
  }
  // The parts stand 0.6 apart and are scaled to 0.7, so they touch. Part 0 is the box and part 1
  // the sphere. The new thing is not added to `things`; the caller does that if it needs the
  // index.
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
  // Counts on children being held in the order they were created. The result is not checked for
  // null, so it must not be asked for a part whose renderer is gone.
  engine::MeshRenderer& PartOf(std::size_t thing, std::size_t part) {
    return *things[thing]->GetTransform().Child(part).GetObject().GetComponent<engine::MeshRenderer>();
  }
};

// `apply` gets a scene that has been gathered once already, and has to alter something that shows
// in the frame.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

// GoogleTest finds this by argument lookup and prints the name in a failure, in place of the raw
// bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class RenderFrameChangesTest : public ::testing::TestWithParam<Change> {};

TEST_P(RenderFrameChangesTest, GatheringAgainShowsWhatAFreshGatheringShows) {
  Scene scene;
  // Used for both gatherings, so the second one starts from the lists of the first. That reuse is
  // what is being tested.
  engine::RenderFrame kept;
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, kept);
  const Seen before = See(kept);

  GetParam().apply(scene);
  scene.world.Step(1.0f / 60.0f);  // destruction is done at the end of a frame
  // The kept frame goes first. The world's change journal has one reader, so a fresh gathering
  // made before it would take the changes that the kept frame needs to catch up.
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, kept);
  engine::RenderFrame fresh;
  engine::CollectRenderFrame(scene.world, 16.0f / 9.0f, fresh);

  EXPECT_EQ(See(kept), See(fresh));
  // Guards the test itself: if a change did nothing visible, the two frames would agree even if
  // the kept one were never brought up to date.
  EXPECT_NE(See(fresh), before) << "the change shows in the frame";
}

const Change kChanges[] = {
    {"MoveAThing",
     [](Scene& s) {
       // Only the parent moves. The renderers sit on its children, so their matrices have to
       // follow although nobody touched their own transforms.
       s.things[0]->GetTransform().SetPosition({1, 0, 3});
     }},
    {"TurnAPart",
     [](Scene& s) {
       // The part is scaled unevenly, so turning it alters its normal matrix as well as its model
       // matrix.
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
       // Both of the touching parts stop, so that nothing of this thing is left to cast a shadow.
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
       // One thing goes and one comes before the same Step, so the number of things ends up
       // unchanged and a comparison of counts could not reveal it. `things[0]` must not be used
       // after this.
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
       // Nothing in the scene moves here, so the lists have to change on account of the view
       // alone.
       s.camera->GetTransform().LookAt({0, 0, 28});
     }},
    {"MoveTheCameraAway",
     [](Scene& s) {
       // The camera keeps its angle. It backs away along its own line of sight, from about 14 to
       // about 42 units from the origin, so the origin stays in the middle while distances grow.
       s.camera->GetTransform().SetPosition({0, 30, -30});
     }},
    {"RaiseTheGround",
     [](Scene& s) {
       // Moves the ground by 0.3 and leaves the things where they are.
       s.ground->GetTransform().SetPosition({0, -0.2f, 0});
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RenderFrameChangesTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

/// A field of things of two sizes, wider than the view, for a view that moves over it.
struct Field {
  engine::World world;
  engine::Object* camera = nullptr;
  std::vector<engine::Object*> things;

  // Sets out 32 * 32 = 1024 things at steps of 1.3, from -20 to 20.3 on both axes. Thing (i, j)
  // has index 32 * i + j, so `things[100]` is i = 3, j = 4 and starts at x = -16.1, z = -14.8.
  Field() {
    camera = &world.CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    engine::Object& g = world.CreateObject("Ground");
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.GetTransform().SetLocalScale({100, 1, 100});
    g.AddComponent<engine::GroundRenderer>(glm::vec4(0.9f, 0.9f, 0.8f, 1.0f));
    for (int i = 0; i < 32; ++i)
      for (int j = 0; j < 32; ++j)
        things.push_back(&Thing({1.3f * static_cast<float>(i) - 20.0f, 0.0f, 1.3f * static_cast<float>(j) - 20.0f},
                                (i + j) % 3 == 0 ? 0.9f : 0.4f));
    Look({0, 10, -30}, {0, 0, 0});
  }
  // The shape follows from how many things are listed so far: even gives a sphere, odd a box. A
  // thing added by a step is not listed, so the count stays at 1024 and it is a sphere in the
  // field and in its twin alike.
  engine::Object& Thing(glm::vec3 at, float size) {
    engine::Object& o = world.CreateObject("Thing");
    o.GetTransform().SetPosition(at + glm::vec3(0, 0.5f * size, 0));
    o.GetTransform().SetLocalScale(glm::vec3(size));
    o.AddComponent<engine::MeshRenderer>(things.size() % 2 ? PrimitiveShape::Box : PrimitiveShape::Sphere);
    return o;
  }
  void Look(glm::vec3 from, glm::vec3 at) {
    camera->GetTransform().SetPosition(from);
    camera->GetTransform().LookAt(at);
  }
};

// Each step is run on two fields, so it must do the same to both and keep no state of its own
// between calls.
struct ViewPath {
  const char* name;
  std::vector<std::function<void(Field&)>> steps;  // one frame each
};

void PrintTo(const ViewPath& p, std::ostream* os) { *os << p.name; }

/// `count` frames of the camera going from one place to another, looking from one point to
/// another.
std::vector<std::function<void(Field&)>> Move(glm::vec3 from, glm::vec3 to, glm::vec3 lookFrom, glm::vec3 lookTo,
                                              int count) {
  std::vector<std::function<void(Field&)>> steps;
  // Starts at 1, so the place the camera leaves is not shown again and the last frame lands on the
  // target. With a count of 4, t is 0.25, 0.5, 0.75 and 1. A count of zero gives no steps and
  // never divides.
  for (int k = 1; k <= count; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(count);
    // Captured by value, since the step runs long after this function has returned.
    steps.emplace_back([=](Field& f) { f.Look(glm::mix(from, to, t), glm::mix(lookFrom, lookTo, t)); });
  }
  return steps;
}

// Takes the first path as a copy and appends to it, so the caller's own vector changes only if the
// result is assigned back, as the longer paths below do.
std::vector<std::function<void(Field&)>> Then(std::vector<std::function<void(Field&)>> a,
                                              const std::vector<std::function<void(Field&)>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RenderFrameMovingViewTest : public ::testing::TestWithParam<ViewPath> {};

TEST_P(RenderFrameMovingViewTest, EveryFrameShowsWhatAFreshGatheringShows) {
  // The fresh frames are gathered from a twin: a world's change journal has one reader.
  Field field, twin;
  engine::RenderFrame kept;
  engine::CollectRenderFrame(field.world, 16.0f / 9.0f, kept);
  const Seen first = See(kept);
  Seen last;
  int frame = 0;
  for (const auto& step : GetParam().steps) {
    // Both worlds get the same step and the same Step call, so at each frame they hold equal
    // content and differ only in how their frames are gathered.
    for (Field* f : {&field, &twin}) {
      step(*f);
      f->world.Step(1.0f / 60.0f);
    }
    engine::CollectRenderFrame(field.world, 16.0f / 9.0f, kept);
    engine::RenderFrame fresh;
    engine::CollectRenderFrame(twin.world, 16.0f / 9.0f, fresh);
    last = See(fresh);
    // Stops at the first frame that differs, so the number printed is where the kept lists went
    // wrong. Later frames build on those lists and would only repeat the error.
    ASSERT_EQ(See(kept), last) << "frame " << frame;
    ++frame;
  }
  // Only the ends are compared, so a path has to finish on a view or content unlike the one it
  // began with.
  EXPECT_NE(last, first) << "the view's path shows in the frame";
}

const ViewPath kViewPaths[] = {
    {"ZoomOutFromNearTheMiddle", Move({0, 3, -5}, {0, 45, -45}, {0, 0, 0}, {0, 0, 0}, 30)},
    {"PanPastTheFieldsEdge", Move({-10, 8, -20}, {45, 8, -20}, {-10, 0, 0}, {45, 0, 0}, 30)},
    {"DetailChangesSweepAcrossTheField", Move({0, 3, -25}, {0, 3, -70}, {0, 0, 0}, {0, 0, -40}, 30)},
    {"TurnOnTheSpot", Then(Move({0, 6, 0}, {0, 6, 0}, {0, 0, 20}, {20, 0, 0}, 8),
                           Then(Move({0, 6, 0}, {0, 6, 0}, {20, 0, 0}, {0, 0, -20}, 8),
                                Move({0, 6, 0}, {0, 6, 0}, {0, 0, -20}, {-20, 0, 0}, 8)))},
    {"ThingsChangeWhileTheViewMoves",
     [] {
       // The path comes to 17 frames: moves of 3, 3, 4 and 4, with a frame of changes between each
       // two, during which the view holds still.
       auto steps = Move({-5, 6, -25}, {5, 6, -15}, {0, 0, 0}, {5, 0, 5}, 3);
       // Across cells, away, switched off and on, grown beyond a cell, far off, and new.
       steps.emplace_back([](Field& f) {
         f.things[100]->GetTransform().SetPosition({7.3f, 0.2f, -9.1f});
         // This thing is gone after the frame, so no later step may use index 200.
         f.world.Destroy(*f.things[200]);
         f.things[300]->SetActive(false);
       });
       steps = Then(steps, Move({5, 6, -15}, {-3, 9, -20}, {5, 0, 5}, {0, 0, 0}, 3));
       steps.emplace_back([](Field& f) {
         // Switched off four frames earlier, so it has to come back after the view has moved on
         // without it.
         f.things[300]->SetActive(true);
         f.things[400]->GetTransform().SetLocalScale(glm::vec3(12.0f));
         // At this distance neighbouring floats are 2 apart, more than the 1.3 between things of
         // the field.
         f.things[500]->GetTransform().SetPosition({3e7f, 0.0f, 3e7f});
         f.Thing({-2, 0, 4}, 0.6f);
       });
       steps = Then(steps, Move({-3, 9, -20}, {-25, 30, -45}, {0, 0, 0}, {0, 0, 10}, 4));
       // Back to the size it began with: index 400 is i = 12, j = 16, and 28 % 3 is 1, which gives
       // 0.4.
       steps.emplace_back([](Field& f) { f.things[400]->GetTransform().SetLocalScale(glm::vec3(0.4f)); });
       return Then(steps, Move({-25, 30, -45}, {0, 4, -8}, {0, 0, 10}, {0, 0, 0}, 4));
     }()},
    {"ThingsScatterWhileTheViewHolds",
     [] {
       // Things moved and resized here and there between moves of the view: a bin they join
       // no longer knows its answer.
       std::vector<std::function<void(Field&)>> steps;
       // Each round is one frame of changes and six of movement, so the path is 84 frames long.
       for (int round = 0; round < 12; ++round) {
         steps.emplace_back([round](Field& f) {
           // The seed is made anew inside the step. The step runs once for the field and once for
           // the twin, and a generator shared between the two runs would send their things to
           // different places.
           unsigned seed = 7u + static_cast<unsigned>(round);
           const auto next = [&seed] {
             seed = seed * 1664525u + 1013904223u;
             // With a 32-bit unsigned, the shift leaves 24 bits, which a float holds exactly.
             // Dividing by 2^24 then gives a value from 0 up to but not including 1. The
             // multiplication above may overflow, which simply wraps for unsigned numbers.
             return static_cast<float>(seed >> 8) / 16777216.0f;
           };
           for (int k = 0; k < 200; ++k) {
             // The index stays within the 1024 things, as the factor is below 1. The same thing
             // may be picked more than once in a frame, and its last place and size then count.
             engine::Transform& t = f.things[static_cast<std::size_t>(next() * 1023.0f)]->GetTransform();
             // Values in braces are worked out from left to right, so x always takes the earlier
             // number and z the later. Places run from -22 to 22, slightly beyond the field.
             t.SetPosition({next() * 44.0f - 22.0f, 0.3f, next() * 44.0f - 22.0f});
             t.SetLocalScale(glm::vec3(0.35f + 0.6f * next()));
           }
         });
         // Each round moves the camera 1.5 radians around a circle of radius 14, while the next
         // starts 1.1 further on than this one did. The view therefore jumps between rounds as
         // well as gliding within them.
         const float a = 1.1f * static_cast<float>(round);
         const glm::vec3 from(14.0f * std::cos(a), 7.0f, 14.0f * std::sin(a));
         const glm::vec3 to(14.0f * std::cos(a + 1.5f), 9.0f, 14.0f * std::sin(a + 1.5f));
         steps = Then(steps, Move(from, to, glm::vec3(0), glm::vec3(2, 0, -2), 6));
       }
       return steps;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Paths, RenderFrameMovingViewTest, ::testing::ValuesIn(kViewPaths),
                         [](const ::testing::TestParamInfo<ViewPath>& info) { return std::string(info.param.name); });

TEST(RenderFrameWorlds, AFrameGatheredFromAnotherWorldShowsOnlyThatWorld) {
  Scene a;
  Scene b;
  // Makes the two worlds differ. Otherwise lists left over from the first world would look just
  // like the right answer for the second.
  b.things[0]->GetTransform().SetPosition({4, 0, 4});
  engine::RenderFrame frame;
  engine::CollectRenderFrame(a.world, 1.5f, frame);
  // The frame still holds the first world's lists here, and none of them may survive into this
  // gathering.
  engine::CollectRenderFrame(b.world, 1.5f, frame);
  engine::RenderFrame fresh;
  engine::CollectRenderFrame(b.world, 1.5f, fresh);
  EXPECT_EQ(See(frame), See(fresh));
}

}  // namespace
}  // namespace enginetest
