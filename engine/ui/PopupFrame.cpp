#include "engine/ui/PopupFrame.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

PopupFrame MakePopupFrame(World& world, Object& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                          const PopupStyle& style) {
  PopupFrame frame;
  Object& dimmer = world.CreateObject(name + "Dimmer", &parent.GetTransform());
  dimmer.AddComponent<UiRect>().Stretch();
  auto& shade = dimmer.AddComponent<Image>();
  shade.color = style.dimmer;
  shade.raycastTarget = true;
  frame.dimmer = &dimmer;

  // The border is a slightly larger plate behind the panel, and the panel's parent, so the
  // two count as one piece; the panel's content still lays out in the panel's own rectangle.
  Object* holder = &dimmer;
  glm::vec2 at = offset;
  if (style.borderWidth > 0.0f) {
    Object& border = world.CreateObject(name + "Border", &dimmer.GetTransform());
    border.AddComponent<UiRect>().Place({0.5f, 0.5f}, size + glm::vec2(2.0f * style.borderWidth), offset);
    auto& image = border.AddComponent<Image>();
    image.color = style.border;
    holder = &border;
    at = glm::vec2(0.0f);
  }
  Object& panel = world.CreateObject(name + "Panel", &holder->GetTransform());
  panel.AddComponent<UiRect>().Place({0.5f, 0.5f}, size, at);
  auto& image = panel.AddComponent<Image>();
  image.color = style.panel;
  image.raycastTarget = true;
  frame.panel = &panel;
  return frame;
}

}  // namespace engine
