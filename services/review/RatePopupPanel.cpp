/*
 * Mirrors the pending dialog of the rate-popup service on a scene panel by polling it in Update,
 * and passes a button's answer back. The service is looked up anew on each use, and a world
 * without one simply keeps the panel hidden.
 */
#include "services/review/RatePopupPanel.h"

#include "engine/scene/World.h"
#include "engine/services/ratepopup/DialogRatePopup.h"

namespace {
engine::DialogRatePopup* Dialog(engine::World& world) {
  return dynamic_cast<engine::DialogRatePopup*>(world.Find<engine::RatePopup>());
}
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

void RatePopupPanel::Awake() {
  if (auto* dialog = Dialog(GetWorld())) dialog->SetPresentedInScene(true);
  if (_panel) _panel->SetActive(false);
}

void RatePopupPanel::OnDestroy() {
  if (auto* dialog = Dialog(GetWorld())) dialog->SetPresentedInScene(false);
}

void RatePopupPanel::Update() {
  auto* dialog = Dialog(GetWorld());
  const auto* pending = dialog ? dialog->PendingDialog() : nullptr;
  // Nothing is done while panel and dialog agree, so the labels are written once, on the update
  // that opens the panel.
  if (!_panel || _panel->ActiveSelf() == (pending != nullptr)) return;
  if (pending) {
    SetText(_title, pending->title);
    SetText(_message, pending->message);
    SetText(_ratedLabel, pending->ratedLabel);
    SetText(_notNowLabel, pending->notNowLabel);
    SetText(_neverLabel, pending->neverLabel);
  }
  _panel->SetActive(pending != nullptr);
}

void RatePopupPanel::Answer(engine::RatePopupResult result) {
  if (auto* dialog = Dialog(GetWorld())) dialog->Answer(result);
  if (_panel) _panel->SetActive(false);
}
