#include "scenes/SettingsPopup.h"

#include "engine/ui/Popup.h"
#include "engine/ui/PopupFrame.h"
#include "engine/ui/UiLayout.h"
#include "lib/ui/SwitchText.h"
#include "scenes/UiFactory.h"
#include "services/settings/SettingsPopup.h"

namespace scenes {

namespace {

// The sliders and the row are set inside the template: the popup refreshes itself at creation.
engine::Object& SettingsPopupTemplate(engine::World& w) {
  engine::Object& root = w.CreateObject("SettingsPopup");
  root.AddComponent<engine::UiRect>().Stretch();
  root.AddComponent<engine::Canvas>().sortOrder = 50;
  auto& popup = root.AddComponent<SettingsPopup>();
  engine::Object& panel = *engine::MakePopupFrame(w, root, "Settings", {560, 520}).panel;
  MakeLabel(w, panel, "SettingsTitle", "Settings", {0.5f, 0.1f}, {400, 70}, 44.0f);
  auto& musicButton = MakeButton(w, panel, "MusicButton", "Music", {0.35f, 0.3f}, {240, 76});
  engine::Object& musicSliderObject = w.CreateObject("MusicSlider", &panel.GetTransform());
  musicSliderObject.AddComponent<engine::UiRect>().Place({0.78f, 0.3f}, {120, 28});
  auto& musicSlider = musicSliderObject.AddComponent<engine::Slider>();
  auto& vibrationButton = MakeButton(w, panel, "VibrationButton", "Vibration", {0.35f, 0.48f}, {240, 76});
  engine::Object& vibrationSliderObject = w.CreateObject("VibrationSlider", &panel.GetTransform());
  vibrationSliderObject.AddComponent<engine::UiRect>().Place({0.78f, 0.48f}, {120, 28});
  auto& vibrationSlider = vibrationSliderObject.AddComponent<engine::Slider>();
  engine::Object& row = w.CreateObject("NotificationsRow", &panel.GetTransform());
  row.AddComponent<engine::UiRect>().Stretch();
  auto& notify = MakeButton(w, row, "NotificationsButton", "Allow reminders", {0.5f, 0.68f}, {400, 76});
  auto& close = MakeButton(w, panel, "SettingsCloseButton", "Close", {0.5f, 0.87f}, {240, 70}, glm::vec2(0.0f),
                           {0.9f, 0.35f, 0.4f, 1.0f});
  // Each switch says what it is set to beside its slider.
  for (auto [slider, name] : {std::pair{&musicSlider, "MusicState"}, std::pair{&vibrationSlider, "VibrationState"}}) {
    auto& state = MakeLabel(w, slider->GetObject(), name, "", {0.5f, 0.5f}, {120, 40}, 26.0f, {0.0f, 36.0f});
    auto& text = slider->GetObject().AddComponent<Taloro::UI::SwitchText>();
    text._switch = engine::RefOf(slider);
    text._label = engine::RefOf(&state);
  }
  popup._musicSlider = engine::RefOf(&musicSlider);
  popup._vibrationSlider = engine::RefOf(&vibrationSlider);
  popup._notificationsObj = row.SelfRef();
  // The buttons hold the popup weakly: a click after it is gone does nothing.
  const auto target = engine::RefOf(&popup);
  musicButton.OnClick.Add([target] {
    if (target) target->OnMusicClicked();
  });
  vibrationButton.OnClick.Add([target] {
    if (target) target->OnVibrationClicked();
  });
  notify.OnClick.Add([target] {
    if (target) target->OnNotificationsClicked();
  });
  close.OnClick.Add([target] {
    if (target) target->Close();
  });
  return root;
}

}  // namespace

void MakeSettingsButton(engine::World& world, engine::Object& canvas) {
  auto& opener = world.CreateObject("SettingsOpener", &canvas.GetTransform()).AddComponent<engine::PopupOpener>();
  opener.popupTemplate = SettingsPopupTemplate;
  auto& button = MakeButton(world, canvas, "SettingsButton", "Settings", {0.93f, 0.05f}, {170, 64}, glm::vec2(0.0f),
                            {0.45f, 0.4f, 0.75f, 1.0f});
  button.OnClick.Add([target = engine::RefOf(&opener)] {
    if (target) target->Open();
  });
}

}  // namespace scenes
