/*
 * Answers by object name whether a press would land and whether something can be seen, working
 * from a finished layout. Both checks look the name up among the laid-out items and fall back to
 * the world's objects to explain a missing one. They judge an item by its centre point alone, so a
 * partly covered item passes while its centre is free.
 */
#include "engine/ui/UiHitTest.h"

#include <cstdio>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string Point(const glm::vec2& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

bool Within(const Object& o, const Object& ancestor) { return o.GetTransform().IsChildOf(ancestor.GetTransform()); }

// The point must lie inside the clip rectangle too, so an item scrolled out of its clipping area
// counts as off screen.
bool OnScreen(const UiLayout& layout, const UiItem& item, const glm::vec2& p) {
  const ScreenRect screen{{0.0f, 0.0f}, layout.screenSize};
  return screen.Contains(p) && item.clip.Contains(p);
}

/// Why the object has nothing in the layout.
Status NotLaidOut(const World& world, const std::string& name) {
  const Object* any = nullptr;
  for (const auto& o : world.Objects()) {
    if (o->IsDestroyed() || o->IsPending() || o->Name() != name) continue;
    // An active object settles the answer at once; an inactive one is only remembered, since a
    // later object may share the name and be active.
    if (o->ActiveInHierarchy())
      return Status::Fail("\"" + name +
                          "\" is active but draws nothing on a canvas (an empty text, or no canvas above)");
    any = o.get();
  }
  if (any) return Status::Fail("\"" + name + "\" is not active");
  return Status::Fail("no object is named \"" + name + "\"");
}

}  // namespace

// Averaging the four corners also works for a rotated item: corners (0,0), (100,0), (100,40) and
// (0,40) give (50,20).
glm::vec2 ItemCenter(const UiItem& item) { return (item.quad[0] + item.quad[1] + item.quad[2] + item.quad[3]) * 0.25f; }

// Searches backwards because later items are drawn on top, so the topmost object wins when several
// share the name.
const UiItem* FindLaidOut(const UiLayout& layout, const std::string& name) {
  for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it)
    if (it->object && it->object->Name() == name) {
      // The object's first item is its own rectangle; later ones of the same object share it.
      const Object* o = it->object;
      for (const UiItem& first : layout.items)
        if (first.object == o) return &first;
    }
  return nullptr;
}

Status TapPoint(const World& world, const UiLayout& layout, const std::string& name, glm::vec2& out) {
  const UiItem* item = FindLaidOut(layout, name);
  if (!item) return NotLaidOut(world, name);
  const glm::vec2 centre = ItemCenter(*item);
  if (!OnScreen(layout, *item, centre))
    return Status::Fail("\"" + name + "\" is off screen (its centre " + Point(centre) + " on a " +
                        Point(layout.screenSize) + " screen)");
  // Stays null when the item's button sits on another object, so the interactable test below
  // applies only to a button of the named object itself.
  const Button* own = item->button && &item->button->GetObject() == item->object ? item->button : nullptr;
  if (own && (!own->interactable || !item->interactable)) return Status::Fail("\"" + name + "\" is not interactable");
  const UiPick pick = PickUi(layout, centre);
  if (!pick.item)
    return Status::Fail("\"" + name + "\" does not catch the pointer at " + Point(centre) +
                        " (nothing there is a pointer target)");
  // A pick on a descendant counts, such as the label inside a button, and so does any pick that
  // resolves to the object's own button.
  const bool reached = (pick.item->object && Within(*pick.item->object, *item->object)) || (own && pick.button == own);
  if (!reached)
    return Status::Fail("\"" + name + "\" is covered at " + Point(centre) + " by \"" +
                        (pick.item->object ? pick.item->object->Name() : std::string("?")) + "\"");
  out = centre;
  return Status::Ok();
}

Status CheckVisible(const World& world, const UiLayout& layout, const std::string& name) {
  // A container that draws nothing itself is seen through its children.
  const Object* target = nullptr;
  if (const UiItem* self = FindLaidOut(layout, name)) target = self->object;
  for (const auto& o : world.Objects()) {
    // Skipped when the name was laid out directly; otherwise the first active object of that name
    // with a laid-out item beneath it is used.
    if (target) break;
    if (o->IsDestroyed() || o->IsPending() || o->Name() != name || !o->ActiveInHierarchy()) continue;
    for (const UiItem& item : layout.items)
      if (item.object && Within(*item.object, *o)) {
        target = o.get();
        break;
      }
  }
  if (!target) return NotLaidOut(world, name);
  std::string seen;
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const UiItem& item = layout.items[i];
    // Pointer areas are passed over because they do not count as something drawn.
    if (!item.object || !Within(*item.object, *target) || item.kind == UiItemKind::PointerArea) continue;
    const glm::vec2 centre = ItemCenter(item);
    const std::string what = "\"" + item.object->Name() + "\"";
    if (item.color.w < kVisibleAlpha) {
      char buf[48];
      std::snprintf(buf, sizeof buf, " draws at alpha %.2f", static_cast<double>(item.color.w));
      // Each rejected item overwrites this text, so the final error describes the last one tried.
      seen = what + buf;
      continue;
    }
    if (!OnScreen(layout, item, centre)) {
      seen = what + " is off screen at " + Point(centre);
      continue;
    }
    const UiItem* cover = nullptr;
    // Only items after this one can lie above it. Of those, only images and sliders outside the
    // target with alpha of at least kVisibleAlpha cover it, so a dimmer at 0.4 does not hide what
    // is behind it.
    for (std::size_t j = i + 1; j < layout.items.size() && !cover; ++j) {
      const UiItem& above = layout.items[j];
      if (above.kind != UiItemKind::Image && above.kind != UiItemKind::Slider) continue;
      if (!above.object || Within(*above.object, *target) || above.color.w < kVisibleAlpha) continue;
      if (above.clip.Contains(centre) && above.bounds.Contains(centre)) cover = &above;
    }
    if (cover) {
      seen = what + " is covered at " + Point(centre) + " by \"" + cover->object->Name() + "\"";
      continue;
    }
    // One item that passes every test is enough for the whole object.
    return Status::Ok();
  }
  return Status::Fail("\"" + name + "\" is not visible: " + (seen.empty() ? "it draws no image or text" : seen));
}

}  // namespace engine
