/*
 * Opens popups from templates and closes them by destroying their object.
 */
#include "engine/ui/Popup.h"

namespace engine {

void Popup::Close() {
  if (IsDestroyed()) return;
  // Raised before the destroy, so listeners still find the popup's object.
  OnClosed.Raise();
  GetWorld().Destroy(GetObject());
}

Popup* PopupOpener::Open() {
  if (!popupTemplate) return nullptr;
  Transform* p = parent ? &parent->GetTransform() : nullptr;
  Object& root = GetWorld().Instantiate(popupTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), p);
  Popup* popup = root.GetComponent<Popup>();
  // Templates without a Popup get one.
  if (!popup) popup = &root.AddComponent<Popup>();
  _last = RefOf(popup);
  return popup;
}

Popup* PopupOpener::OpenSingle() {
  if (_last) return nullptr;
  return Open();
}

}  // namespace engine
