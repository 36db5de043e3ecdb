#pragma once
// Popups: an opener makes a popup from its template under a parent; the popup closes itself.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

class Popup : public Component {
 public:
  /// Destroys the popup's object (deferred to the end of the frame).
  void Close();
  Event<> OnClosed;
};

class PopupOpener : public Component {
 public:
  /// Makes the popup under `parent` (or at the root) and returns it; nullptr without a template.
  Popup* Open();
  /// Opens the popup unless the one opened last is still open (then returns nullptr): for
  /// popups that must not stack, such as a shop.
  Popup* OpenSingle();
  Template popupTemplate;
  Ref<Object> parent;
  Ref<Popup> LastOpened() const { return _last; }

 private:
  Ref<Popup> _last;
};

}  // namespace engine
