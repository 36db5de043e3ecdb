#pragma once
// Components that take the pointer's drags over their interface element: the pointer sends
// each movement of a press that began on the element (or below it) to the handlers on that
// element and its ancestors.
#include <glm/glm.hpp>

namespace engine {

class Object;

class DragHandler {
 public:
  /// `delta`: how far the pointer moved since the last drag event, in screen pixels (y down).
  virtual void OnDrag(const glm::vec2& delta) = 0;

 protected:
  ~DragHandler() = default;
};

/// Sends a drag to the enabled handlers on `pressed` and its ancestors; returns whether one took it.
bool SendDrag(Object& pressed, const glm::vec2& delta);

}  // namespace engine
