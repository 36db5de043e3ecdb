/*
 * Draws at most one full-screen overlay a frame: a shown ad comes first and returns before the
 * rate dialog is considered. Both services are looked up in the world anew each frame, and button
 * presses go straight back to them. Only _adWasShown lasts between frames, so that focus is
 * changed when an ad appears or goes and not on every frame.
 */
#include "app/desktop/ServiceOverlays.h"

#include <cstdio>

#include <imgui.h>

#include "engine/scene/World.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/ratepopup/DialogRatePopup.h"

namespace app {

namespace {

// Leaves a window open and four style colours pushed, so each call needs its EndFullScreen.
void BeginFullScreen(const char* id, ImVec4 color) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, color);
  // Opaque buttons: the default style's are see-through, and the dialog's lie over the game.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.2f, 0.45f, 0.85f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.3f, 0.55f, 0.95f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.15f, 0.35f, 0.7f, 1.0f));
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
}

void EndFullScreen() {
  ImGui::End();
  // The count must match the pushes in BeginFullScreen, or Dear ImGui's colour stack goes out of
  // balance.
  ImGui::PopStyleColor(4);
}

void CenteredText(const char* text, float y, float scale) {
  // The scale is set before measuring, otherwise the text would be centred by the wrong width. It
  // is back at 1 on return, so callers set it again for their buttons.
  ImGui::SetWindowFontScale(scale);
  const ImVec2 size = ImGui::CalcTextSize(text);
  ImGui::SetCursorPos(ImVec2((ImGui::GetWindowWidth() - size.x) * 0.5f, y));
  ImGui::TextUnformatted(text);
  ImGui::SetWindowFontScale(1.0f);
}

}  // namespace

float ServiceOverlays::FontScale(float scale) const {
  // With a 26-pixel font, scale 3 becomes 1.5, which writes 39 pixels, the same as 3 times 13.
  return _font && _font->FontSize > 0.0f ? scale * 13.0f / _font->FontSize : scale;
}

void ServiceOverlays::Draw(engine::World& world) {
  if (_font) ImGui::PushFont(_font);
  DrawOverlays(world);
  if (_font) ImGui::PopFont();
}

void ServiceOverlays::DrawOverlays(engine::World& world) {
  // With no ad service, or one of another type, the cast gives null and no ad is drawn.
  auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(world.Find<engine::AdsSdk>());
  const auto shown = network ? network->ActiveShownAd() : std::nullopt;
  // A shown ad takes the app's focus, as a real one does.
  if (shown.has_value() != _adWasShown) {
    _adWasShown = shown.has_value();
    world.SetFocus(!_adWasShown);
  }
  if (shown) {
    const double now = world.GetTime().realtimeSinceStartup;
    BeginFullScreen("##advert", ImVec4(0.08f, 0.07f, 0.14f, 0.97f));
    const float h = ImGui::GetWindowHeight();
    CenteredText("Advertisement", h * 0.3f, FontScale(3.0f));
    char line[128];
    std::snprintf(line, sizeof line, "a simulated %s ad", engine::ToString(shown->type));
    CenteredText(line, h * 0.42f, FontScale(1.6f));
    if (shown->type == engine::AdType::Rewarded) {
      const double left = shown->closableAt - now;
      // The added half makes the rounding of %.0f go up: 2.2 s left becomes 2.7 and prints as 3.
      if (left > 0)
        std::snprintf(line, sizeof line, "reward in %.0f s", left + 0.5);
      else
        std::snprintf(line, sizeof line, "reward earned");
      CenteredText(line, h * 0.5f, FontScale(1.4f));
    }
    ImGui::SetWindowFontScale(FontScale(1.6f));
    const ImVec2 button(220, 64);
    ImGui::SetCursorPos(ImVec2((ImGui::GetWindowWidth() - button.x) * 0.5f, h * 0.65f));
    if (ImGui::Button("Close", button)) network->CloseShownAd();
    ImGui::SetWindowFontScale(1.0f);
    EndFullScreen();
    return;
  }

  auto* rate = dynamic_cast<engine::DialogRatePopup*>(world.Find<engine::RatePopup>());
  // A level scene draws the dialog itself, as a panel its buttons answer.
  if (const auto* dialog = rate && !rate->PresentedInScene() ? rate->PendingDialog() : nullptr) {
    BeginFullScreen("##rate", ImVec4(0.0f, 0.0f, 0.0f, 0.6f));
    const float h = ImGui::GetWindowHeight();
    CenteredText(dialog->title.c_str(), h * 0.3f, FontScale(2.4f));
    CenteredText(dialog->message.c_str(), h * 0.4f, FontScale(1.4f));
    ImGui::SetWindowFontScale(FontScale(1.4f));
    const ImVec2 button(220, 56);
    const float x = (ImGui::GetWindowWidth() - button.x) * 0.5f;
    ImGui::SetCursorPos(ImVec2(x, h * 0.52f));
    if (ImGui::Button(dialog->ratedLabel.c_str(), button)) rate->Answer(engine::RatePopupResult::Rated);
    // Buttons are 56 high and start 70 apart, which leaves a gap of 14 pixels.
    ImGui::SetCursorPos(ImVec2(x, h * 0.52f + 70));
    if (ImGui::Button(dialog->notNowLabel.c_str(), button)) rate->Answer(engine::RatePopupResult::NotNow);
    ImGui::SetCursorPos(ImVec2(x, h * 0.52f + 140));
    if (ImGui::Button(dialog->neverLabel.c_str(), button)) rate->Answer(engine::RatePopupResult::Never);
    ImGui::SetWindowFontScale(1.0f);
    EndFullScreen();
  }
}

}  // namespace app
