/*
 * Creates user-interface objects by attaching a rectangle and the visible components to a new
 * object under the given parent. MakeButton builds its caption with MakeLabel, and MakeAmount
 * combines a text, an icon and an optional plate. The returned references and pointers let callers
 * adjust the pieces afterwards.
 */
#include "scenes/UiFactory.h"

#include <algorithm>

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
  // Without stretch the rectangle is left as created, so the caller has to place it.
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
  // The image shares the button's object, which lets callers recolour a button through
  // GetComponent.
  o.AddComponent<engine::Image>().color = color;
  auto& button = o.AddComponent<engine::Button>();
  auto& label = MakeLabel(world, o, name + "Label", caption, {0.5f, 0.5f}, size, 30.0f);
  // Replaces the fixed size given just above, so the caption follows the button's rectangle if
  // that is resized. An empty caption still gets its label.
  label.GetObject().GetComponent<engine::UiRect>()->Stretch();
  return button;
}

const char* CurrencySprite(Currency currency) { return currency == Currency::Coin ? "coin" : "gem"; }

glm::vec4 CurrencyColor(Currency currency) {
  return currency == Currency::Coin ? glm::vec4(1.0f, 0.86f, 0.25f, 1.0f) : glm::vec4(0.55f, 0.9f, 1.0f, 1.0f);
}

Amount MakeAmount(engine::World& world, engine::Object& parent, const std::string& name, Currency currency,
                  const std::string& text, glm::vec2 anchor, glm::vec2 size, float fontSize, glm::vec2 position,
                  glm::vec4 plate) {
  Amount amount;
  engine::Object& root = world.CreateObject(name + "Amount", &parent.GetTransform());
  root.AddComponent<engine::UiRect>().Place(anchor, size, position);
  if (plate.w > 0.0f) root.AddComponent<engine::Image>().color = plate;
  amount.root = &root;

  // The icon follows the font size but is capped at 90 percent of the height. For size 200 by 48,
  // font 30 and a plate: side = min(43.2, 34.5) = 34.5, pad = 9.6, gap = 7.5, so inset = 51.6.
  // Without a plate pad is 0.
  const float side = std::min(size.y * 0.9f, fontSize * 1.15f);
  const float pad = plate.w > 0.0f ? size.y * 0.2f : 0.0f;
  const float gap = fontSize * 0.25f;
  // The text fills the amount's rectangle right of the icon.
  const float inset = pad + side + gap;
  engine::Object& textObject = world.CreateObject(name, &root.GetTransform());
  auto& rect = textObject.AddComponent<engine::UiRect>();
  rect.Stretch();
  // Both values adjust the stretched rectangle, so they come after Stretch. In the example the
  // width shrinks by 61.2 to 138.8 and the centre moves right by 21, leaving the text from 51.6 to
  // 190.4: inset on the left, pad on the right.
  rect.sizeDelta = {-inset - pad, 0.0f};
  rect.anchoredPosition = {(inset - pad) * 0.5f, 0.0f};
  auto& label = textObject.AddComponent<engine::Label>(text);
  label.fontSize = fontSize;
  label.alignment = engine::TextAlign::Left;
  label.color = CurrencyColor(currency);
  amount.label = &label;

  engine::Object& iconObject = world.CreateObject(name + "Icon", &textObject.GetTransform());
  // Measured from the text's left edge: 51.6 - 42 = 9.6, which is pad. The icon therefore lies
  // outside its parent's rectangle but inside the amount's.
  iconObject.AddComponent<engine::UiRect>().Place({0.0f, 0.5f}, {side, side}, {-(side + gap), 0.0f});
  auto& icon = iconObject.AddComponent<engine::Image>();
  icon.sprite = CurrencySprite(currency);
  amount.icon = &icon;
  return amount;
}

}  // namespace scenes
