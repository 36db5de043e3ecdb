/*
 * Creates the pointer input and the tutorial hand, and joins them to a HelperHandSystem that gets
 * the hand and its settings. The three are separate objects, and the returned struct holds plain
 * pointers to them, which own nothing. The hand is drawn from two images, a finger and a round
 * palm below it, and starts switched off.
 */
#include "scenes/HelperHandParts.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "lib/input/PlayerInput.h"
#include "lib/ui/HelperHandSystem.h"

namespace scenes {

HelperHand MakeHelperHand(engine::World& world, engine::Object& canvas, engine::LayerMask groundLayers,
                          std::vector<Taloro::StateManagement::GameState> activeStates) {
  HelperHand out;
  auto& input = world.CreateObject("PlayerInput").AddComponent<Taloro::Player::PlayerInput>();
  input._type = InputType::PC;
  input._touchWorldPositionDetectionLayer = groundLayers;
  out.input = &input;

  engine::Object& hand = world.CreateObject("HelperHand", &canvas.GetTransform());
  // The hand sits under the finger: it must never take the press meant for the joystick.
  hand.AddComponent<engine::FadeGroup>().blocksRaycasts = false;
  auto& rect = hand.AddComponent<engine::UiRect>();
  // With both anchors on one corner the hand keeps a fixed size, and its position is counted from
  // that corner of the canvas.
  rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
  rect.pivot = {0.5f, 0.0f};  // the fingertip is the point
  rect.sizeDelta = {26.0f, 56.0f};
  auto& finger = hand.AddComponent<engine::Image>();
  finger.color = {1.0f, 0.86f, 0.74f, 0.95f};
  engine::Object& palm = world.CreateObject("Palm", &hand.GetTransform());
  palm.AddComponent<engine::UiRect>().Place({0.5f, 1.0f}, {60, 60}, {0.0f, 24.0f});
  auto& palmImage = palm.AddComponent<engine::Image>();
  palmImage.sprite = "round";
  palmImage.color = {1.0f, 0.86f, 0.74f, 0.95f};
  hand.SetActive(false);
  out.hand = &hand;

  auto& system = world.CreateObject("HelperHandSystem").AddComponent<HelperHandSystem>();
  system._handObj = hand.SelfRef();
  system._hideWhenNotClicked = true;
  // The list must be asked whether it is empty before the next line moves it away. When the caller
  // gives no states the flag is false, so the empty list is not used as a filter.
  system._useActiceStates = !activeStates.empty();
  system._activeStates = std::move(activeStates);
  system._punchScale = glm::vec3(0.25f);
  system._punchDuration = 0.25f;
  out.system = &system;
  return out;
}

}  // namespace scenes
