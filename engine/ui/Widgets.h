#pragma once
// The retained user-interface model: game code changes it, front ends draw it, tests and
// scripts read and click it headless.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

/// Root of a user-interface tree drawn over the 3D view; higher sort orders draw on top.
class Canvas : public Component {
 public:
  enum class Mode { ScreenSpace, WorldSpace };

  int sortOrder = 0;
  /// A world-space canvas is a flat rectangle in the scene, worldSize canvas pixels centred on
  /// its object and turned and scaled by its transform (+x right, +y up, seen along +z). The
  /// layout projects it through worldCamera every frame, for drawing and for the pointer;
  /// with no camera (or behind it) it shows nothing and takes no presses. Its children lay
  /// out inside worldSize as on a screen of that size (a stretched UiRect on it fills it).
  /// World-space canvases draw under the screen-space ones.
  Mode mode = Mode::ScreenSpace;
  Ref<Camera> worldCamera;
  glm::vec2 worldSize{400.0f, 100.0f};
  float unitsPerPixel = 0.01f;  ///< world units per canvas pixel, before the object's scale
};

enum class TextAlign { Left, Center, Right };

class Label : public Component {
 public:
  Label() = default;
  explicit Label(std::string t) : text(std::move(t)) {}
  void SetText(std::string t) { text = std::move(t); }
  const std::string& Text() const { return text; }

  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 24.0f;
  TextAlign alignment = TextAlign::Center;
  /// Catches the pointer (whatever its alpha); a plain label lets it through.
  bool raycastTarget = false;
};

enum class FillMethod { None, Horizontal, Radial };

class Image : public Component {
 public:
  std::string sprite;  ///< a named sprite; empty draws a plain rectangle
  glm::vec4 color{1.0f};
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  /// Catches the pointer (whatever its alpha). A button's own image always does; a
  /// decorative image lets the pointer through unless this is set (a popup's dimmer).
  bool raycastTarget = false;
};

class Slider : public Component {
 public:
  float Value() const { return _value; }
  /// Kept within minValue..maxValue.
  void SetValue(float v);
  float minValue = 0.0f;
  float maxValue = 1.0f;
  glm::vec4 fillColor{0.3f, 0.8f, 0.3f, 1.0f};
  /// A slider shows a value; it takes the pointer only when marked.
  bool raycastTarget = false;
  Event<float> OnValueChanged;

 private:
  float _value = 0.0f;
};

class Button : public Component {
 public:
  /// Presses the button as a player would: nothing happens when it is not interactable,
  /// disabled, or on an inactive object. Returns whether the press went through.
  bool Click();
  bool interactable = true;
  Event<> OnClick;
};

/// A vertical scroll area: 1 shows the top, 0 the bottom.
class ScrollView : public Component {
 public:
  float VerticalNormalizedPosition() const { return _vertical; }
  void SetVerticalNormalizedPosition(float v);
  float contentHeight = 0.0f;  ///< pixels

 private:
  float _vertical = 1.0f;
};

/// Fades a whole subtree (alpha multiplies the colours of everything below). Its alpha does
/// not decide what catches the pointer: clear blocksRaycasts to let the pointer through.
class FadeGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
