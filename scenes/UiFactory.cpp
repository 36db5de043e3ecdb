#include "scenes/UiFactory.h"

namespace scenes {

engine::Object& MakeCanvas(engine::World& world, const std::string& name, int sortOrder) {
  engine::Object& o = world.CreateObject(name);
  o.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  o.AddComponent<engine::UiRect>().Stretch();
  return o;
}

engine::Object& MakePanel(engine::World& world, engine::Object& parent, const std::string& name, glm::vec4 color,
                          bool stretch) {
  engine::Object& o = world.CreateObject(name, &parent.GetTransform());
  auto& rect = o.AddComponent<engine::UiRect>();
  if (stretch) rect.Stretch();
  o.AddComponent<engine::Image>().color = color;
  return o;
}

engine::Label& MakeLabel(engine::World& world, engine::Object& parent, const std::string& name, const std::string& text,
                         glm::vec2 anchor, glm::vec2 size, float fontSize, glm::vec2 position) {
  engine::Object& o = world.CreateObject(name, &parent.GetTransform());
  o.AddComponent<engine::UiRect>().Place(anchor, size, position);
  auto& label = o.AddComponent<engine::Label>(text);
  label.fontSize = fontSize;
  return label;
}

engine::Button& MakeButton(engine::World& world, engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                           glm::vec4 color) {
  engine::Object& o = world.CreateObject(name, &parent.GetTransform());
  o.AddComponent<engine::UiRect>().Place(anchor, size, position);
  o.AddComponent<engine::Image>().color = color;
  auto& button = o.AddComponent<engine::Button>();
  auto& label = MakeLabel(world, o, name + "Label", caption, {0.5f, 0.5f}, size, 30.0f);
  label.GetObject().GetComponent<engine::UiRect>()->Stretch();
  return button;
}

}  // namespace scenes
