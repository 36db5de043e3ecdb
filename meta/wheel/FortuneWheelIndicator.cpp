/*
 * Narrows the pointer's trigger contacts down to prize segments and passes them on as
 * OnTriggerEnterEvent.
 */
#include "meta/wheel/FortuneWheelIndicator.h"

#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "meta/wheel/FortuneWheelItem.h"

void FortuneWheelIndicator::Awake() {
  auto* trigger = GetObject().GetComponent<engine::Collider2D>();
  if (!trigger) {
    GetLog().Error("FortuneWheelIndicator: no Collider2D on the pointer; no segment is ever detected");
    return;
  }
  // A collider whose object has no FortuneWheelItem is skipped silently. The handler captures
  // this, and its connection is kept in _enter.
  _enter = engine::Connect(trigger->OnTriggerEnter2D, [this](engine::Collider2D& other) {
    if (auto* item = other.GetObject().GetComponent<FortuneWheelItem>()) OnTriggerEnterEvent.Raise(*item);
  });
}
