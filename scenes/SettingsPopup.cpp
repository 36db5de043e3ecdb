#include "scenes/SettingsPopup.h"

#include "engine/ui/Popup.h"
#include "engine/ui/PopupFrame.h"
#include "engine/ui/UiLayout.h"
#include "lib/ui/SwitchText.h"
#include "scenes/UiFactory.h"
#include "services/settings/SettingsPopup.h"

namespace scenes {

namespace {

// One row of the popup across the panel: an icon, what the row is for, and on the right the
// control (the toggle or the button). The row itself draws nothing.
engine::Object& Row(engine::World& w, engine::Object& panel, const std::string& name, float anchorY, const char* icon,
                    const std::string& text) {
  engine::Object& row = w.CreateObject(name, &panel.GetTransform());
  row.AddComponent<engine::UiRect>().Place({0.5f, anchorY}, {480, 80});
  engine::Object& iconObject = w.CreateObject(name + "Icon", &row.GetTransform());
  iconObject.AddComponent<engine::UiRect>().Place({0.0f, 0.5f}, {64, 64});
  iconObject.AddComponent<engine::Image>().sprite = icon;
  MakeLabel(w, row, name + "Name", text, {0.0f, 0.5f}, {190, 60}, 32.0f, {80.0f, 0.0f}).alignment =
      engine::TextAlign::Left;
  return row;
}

// A toggle: a button whose caption says "ON" or "OFF" (kept by a SwitchText in step with the
// slider that serves as the switch), with the switch's track under the caption.
engine::Button& Toggle(engine::World& w, engine::Object& row, const std::string& name, engine::Slider*& slider) {
  auto& button = MakeButton(w, row, name, "", {1.0f, 0.5f}, {200, 72}, glm::vec2(0.0f), {0.27f, 0.3f, 0.5f, 1.0f});
  auto* caption = button.GetObject().GetTransform().Children().front()->GetObject().GetComponent<engine::Label>();
  // The track is the caption's child: it lies inside the caption's rectangle.
  engine::Object& track = w.CreateObject(name + "Switch", &caption->GetTransform());
  track.AddComponent<engine::UiRect>().Place({0.5f, 1.0f}, {150, 12}, {0.0f, -10.0f});
  slider = &track.AddComponent<engine::Slider>();
  slider->raycastTarget = false;  // the button takes the press
  auto& text = button.GetObject().AddComponent<Taloro::UI::SwitchText>();
  text._switch = engine::RefOf(slider);
  text._label = engine::RefOf(caption);
  return button;
}

// The sliders and the row are set inside the template: the popup refreshes itself at creation.
engine::Object& SettingsPopupTemplate(engine::World& w) {
  engine::Object& root = w.CreateObject("SettingsPopup");
  root.AddComponent<engine::UiRect>().Stretch();
  root.AddComponent<engine::Canvas>().sortOrder = 50;
  auto& popup = root.AddComponent<SettingsPopup>();
  engine::Object& panel = *engine::MakePopupFrame(w, root, "Settings", {560, 540}).panel;
  MakeLabel(w, panel, "SettingsTitle", "Settings", {0.5f, 0.1f}, {400, 70}, 44.0f);
  engine::Slider* musicSlider = nullptr;
  engine::Slider* vibrationSlider = nullptr;
  auto& musicButton = Toggle(w, Row(w, panel, "MusicRow", 0.28f, "icon_music", "Music"), "MusicButton", musicSlider);
  auto& vibrationButton = Toggle(w, Row(w, panel, "VibrationRow", 0.45f, "icon_vibration", "Vibration"),
                                 "VibrationButton", vibrationSlider);
  engine::Object& row = Row(w, panel, "NotificationsRow", 0.62f, "icon_bell", "Reminders");
  auto& notify = MakeButton(w, row, "NotificationsButton", "Allow", {1.0f, 0.5f}, {200, 72}, glm::vec2(0.0f),
                            {0.25f, 0.65f, 0.4f, 1.0f});
  auto& close = MakeButton(w, panel, "SettingsCloseButton", "Close", {0.5f, 0.86f}, {240, 70}, glm::vec2(0.0f),
                           {0.9f, 0.35f, 0.4f, 1.0f});
  popup._musicSlider = engine::RefOf(musicSlider);
  popup._vibrationSlider = engine::RefOf(vibrationSlider);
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
  // Pinned to the top-right corner by pixels, so it keeps its place on any screen shape.
  auto& button = MakeButton(world, canvas, "SettingsButton", "Settings", {1.0f, 0.0f}, {170, 64}, {-20.0f, 18.0f},
                            {0.45f, 0.4f, 0.75f, 1.0f});
  button.OnClick.Add([target = engine::RefOf(&opener)] {
    if (target) target->Open();
  });
}

}  // namespace scenes
