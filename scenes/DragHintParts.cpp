#include "scenes/DragHintParts.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "hole/feedback/DragHint.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

constexpr glm::vec4 kGlove{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kOutline{0.22f, 0.16f, 0.36f, 1.0f};

engine::Image& Blob(engine::World& w, engine::Object& parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position, glm::vec4 color) {
  engine::Object& o = w.CreateObject(name, &parent.GetTransform());
  o.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, size, position);
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = "round";
  image.color = color;
  return image;
}

/// A white-gloved hand pointing up, its fingertip at the top centre of `hand`: each piece is
/// drawn twice, a dark one a little larger behind the white one, so it reads on any ground.
void BuildHand(engine::World& w, engine::Object& hand) {
  struct Piece {
    const char* name;
    glm::vec2 size;
    glm::vec2 position;  // of the piece's top centre, from the fingertip
  };
  const Piece pieces[] = {
      {"DragHintFinger", {26, 64}, {0, 0}},    {"DragHintKnuckle", {24, 30}, {22, 40}},
      {"DragHintKnuckle", {22, 28}, {40, 46}}, {"DragHintThumb", {22, 40}, {-26, 50}},
      {"DragHintPalm", {62, 58}, {8, 50}},
  };
  constexpr float kLine = 4.0f;
  for (const Piece& p : pieces)
    Blob(w, hand, std::string(p.name) + "Outline", p.size + glm::vec2(2.0f * kLine), p.position - glm::vec2(0, kLine),
         kOutline);
  for (const Piece& p : pieces) Blob(w, hand, p.name, p.size, p.position, kGlove);
}

}  // namespace

DragHint& MakeDragHint(engine::World& world, engine::Object& canvas, engine::Object& hole,
                       engine::FloatingJoystick* joystick) {
  engine::Object& hint = world.CreateObject("DragHint", &canvas.GetTransform());
  // The hint lies over the play area: the press it asks for must reach the joystick.
  hint.AddComponent<engine::FadeGroup>().blocksRaycasts = false;
  hint.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {320, 190});
  hint.GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};

  // The track the hand slides along, with a dot at each end.
  engine::Object& track = MakePanel(world, hint, "DragHintTrack", {1.0f, 1.0f, 1.0f, 0.55f}, false);
  track.GetComponent<engine::UiRect>()->Place({0.5f, 0.0f}, {260, 14}, {0, 6});
  for (float side : {-1.0f, 1.0f})
    Blob(world, hint, side < 0 ? "DragHintLeftEnd" : "DragHintRightEnd", {26, 26}, {side * 130.0f, 0.0f},
         {1.0f, 1.0f, 1.0f, 0.8f});

  engine::Object& hand = world.CreateObject("DragHintHand", &hint.GetTransform());
  hand.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {90, 120}, {0, 10});
  BuildHand(world, hand);

  MakeLabel(world, hint, "DragHintText", "Drag to move", {0.5f, 1.0f}, {320, 40}, 30.0f);

  auto& system = world.CreateObject("DragHintSystem").AddComponent<DragHint>();
  system._hint = hint.SelfRef();
  system._hand = hand.SelfRef();
  system._target = hole.SelfRef();
  system._joystick = engine::RefOf(joystick);
  hint.SetActive(false);
  return system;
}

}  // namespace scenes
