/*
 * Flattens the scene's canvases and widgets into one back-to-front item list and answers pointer
 * queries by searching that list from its end. BuildUiLayout adds world labels first, then
 * world-space canvases, then screen-space ones. Walker::Visit descends each canvas, passing
 * matrix, clip, fade and the owning button and scroll view down in a State, and appends an
 * object's items before its children's. Paint order and pick order therefore both rest on the
 * order of insertion. Items point at live scene objects, so a layout must not be used after those
 * are gone.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/WorldCanvasProjection.h"

namespace engine {

namespace {

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

glm::mat3 Translate(const glm::vec2& t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Scales first, then turns; the columns are where the x and y axes land. At 90 degrees c is 0 and
// sn is 1, so x maps to (0, -1), which is up on the screen.
glm::mat3 ScaleRotate(const glm::vec2& s, float angle) {
  // Screen y grows downwards, so a turn that looks counter-clockwise has a negative angle.
  // No turn (±0): cos is 1 and sin that same zero.
  const bool none = angle == 0.0f;
  const float c = none ? 1.0f : std::cos(angle), sn = none ? angle : std::sin(angle);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * s.x, -sn * s.x, 0.0f);
  m[1] = glm::vec3(sn * s.y, c * s.y, 0.0f);
  return m;
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Disjoint inputs collapse to zero size instead of a negative one: 0..10 with 20..30 gives min
  // 20 and max 10, raised to 20. Empty then reports it.
  r.max = glm::max(r.max, r.min);
  return r;
}

bool Empty(const ScreenRect& r) { return r.max.x <= r.min.x || r.max.y <= r.min.y; }

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Inside means on the same side of all four edges. Either winding works, so mirrored items need no
// special case, and points on an edge count as inside.
bool InQuad(const std::array<glm::vec2, 4>& q, const glm::vec2& p) {
  bool anyPos = false, anyNeg = false;
  for (int i = 0; i < 4; ++i) {
    const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPos |= c > 0.0f;
    anyNeg |= c < 0.0f;
  }
  return !(anyPos && anyNeg);
}

struct Walker {
  UiLayout& out;
  glm::vec2 layoutSize;

  // Passed by value, so what an object changes reaches its descendants but not its siblings. The
  // matrix maps layout units to the walk's output pixels; clip is already in those pixels, while
  // both rectangles stay in layout units.
  struct State {
    glm::mat3 m{1.0f};
    ScreenRect clip;
    ScreenRect layoutRect;  ///< the nearest rectangle above, in layout units
    /// Where the nearest UiRect above (switched on or off) lies: what the next one is placed in.
    ScreenRect rectAbove;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
  };

  // Sets the geometry and inherited fields that all kinds share. The matrix comes separately
  // because s.m is still the parent's.
  void Fill(UiItem& item, const State& s, const ScreenRect& rect, const glm::mat3& m) const {
    const glm::vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
      item.quad[static_cast<std::size_t>(i)] = Apply(m, corners[i]);
      lo = glm::min(lo, item.quad[static_cast<std::size_t>(i)]);
      hi = glm::max(hi, item.quad[static_cast<std::size_t>(i)]);
    }
    item.bounds = {lo, hi};
    // A half turn also passes, since the quad still fills its bounds. A quarter turn does not, and
    // goes through InQuad when picked.
    item.axisAligned = std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f;
    item.clip = s.clip;
    // The root of the area factor, so turning or mirroring does not change it: UI scale 1.5 with a
    // transform scale of 2 by 2 has determinant 9 and gives 3.
    item.scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
    item.button = s.button;
    item.scroll = s.scroll;
    item.interactable = s.interactable;
  }

  void Visit(const Object& o, State s, bool isCanvasRoot = false) {
    const Transform& t = o.GetTransform();
    const auto* rect = o.GetComponent<UiRect>();
    if (rect) {
      // Top down, each rectangle in the one above it: the same as resolving each up its chain.
      s.rectAbove = rect->ResolveIn(s.rectAbove);
      // A switched-off UiRect still positions the rectangles below it through rectAbove, but
      // widgets here keep drawing in the last enabled rectangle.
      if (rect->Enabled()) s.layoutRect = s.rectAbove;
    }
    const ScreenRect& L = s.layoutRect;
    // Without a UiRect the object turns and scales about the centre of the rectangle it inherited.
    const glm::vec2 pivotPoint = rect ? L.min + rect->pivot * L.Size() : L.Center();

    // A canvas's own transform is its place in the scene, not an offset on the screen.
    glm::mat3 m = s.m;
    if (!isCanvasRoot) {
      const glm::vec3 lp = t.LocalPosition();
      const glm::vec3 ls = t.LocalScale();
      const glm::vec3 turned = t.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      // Unturned (most elements): atan2 of (±0, x > 0) is that zero, without the call.
      const float angle = turned.y == 0.0f && turned.x > 0.0f ? turned.y : std::atan2(turned.y, turned.x);
      // Read from the right: pivot to the origin, scale and turn, then back with the offset added.
      // With pivot (100, 50), local position (10, 5) and scale 2, the point (120, 50) lands on
      // (150, 45).
      m = s.m * Translate(pivotPoint + glm::vec2(lp.x, -lp.y)) * ScaleRotate({ls.x, ls.y}, angle) *
          Translate(-pivotPoint);
    }

    if (const auto* g = o.GetComponent<FadeGroup>(); g && g->Enabled()) {
      // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25, and a group below cannot switch
      // interaction or blocking back on.
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocks = s.blocks && g->blocksRaycasts;
    }
    if (auto* b = o.GetComponent<Button>(); b && b->Enabled()) s.button = b;
    auto* scroll = o.GetComponent<ScrollView>();
    if (scroll && !scroll->Enabled()) scroll = nullptr;
    // Set before any item is made, so the scroll view's own items name it too. Its clip and shift
    // apply to the children alone.
    if (scroll) s.scroll = scroll;
    // Clips only shrink on the way down, so nothing below could show either and the whole subtree
    // ends here.
    if (Empty(s.clip)) return;

    bool hasFace = false;
    if (const auto* img = o.GetComponent<Image>(); img && img->Enabled()) {
      UiItem item;
      item.kind = UiItemKind::Image;
      item.object = &o;
      Fill(item, s, L, m);
      item.image = img;
      item.color = img->color;
      item.color.w *= s.alpha;
      item.isButtonFace = s.button && &s.button->GetObject() == &o;
      // Alpha does not matter: a clear full-screen tap area or a fading button still takes presses.
      item.catchesPointer = s.blocks && (item.isButtonFace || img->raycastTarget || scroll != nullptr);
      hasFace = true;
      if (item.color.w > 0.0f || item.catchesPointer) out.items.push_back(item);
    }
    if (const auto* sl = o.GetComponent<Slider>(); sl && sl->Enabled()) {
      UiItem item;
      item.kind = UiItemKind::Slider;
      item.object = &o;
      Fill(item, s, L, m);
      item.slider = sl;
      item.color = sl->fillColor;
      item.color.w *= s.alpha;
      const float span = sl->maxValue - sl->minValue;
      // Range 10..30 with value 15 gives 5 / 20 = 0.25. An empty or reversed range gives 0 and
      // avoids the division.
      item.sliderFill = span > 0.0f ? std::clamp((sl->Value() - sl->minValue) / span, 0.0f, 1.0f) : 0.0f;
      item.catchesPointer = s.blocks && sl->raycastTarget;
      hasFace = true;
      out.items.push_back(item);
    }
    // With no image or slider here, a button or scroll view would have nothing to hit, so it gets
    // an undrawn item. A label does not count as a face.
    if ((scroll || (s.button && &s.button->GetObject() == &o)) && !hasFace && s.blocks) {
      UiItem item;
      item.kind = UiItemKind::PointerArea;
      item.object = &o;
      Fill(item, s, L, m);
      item.color = glm::vec4(0.0f);
      item.catchesPointer = true;
      out.items.push_back(item);
    }
    if (const auto* label = o.GetComponent<Label>(); label && label->Enabled()) {
      UiItem item;
      item.kind = UiItemKind::Label;
      item.object = &o;
      Fill(item, s, L, m);
      item.label = label;
      item.color = label->color;
      item.color.w *= s.alpha;
      item.fontSize = label->fontSize * item.scale;
      item.catchesPointer = s.blocks && label->raycastTarget;
      // Transparent labels stay in the layout: what checks visibility must see them fading.
      if (!label->text.empty() || item.catchesPointer) out.items.push_back(item);
    }

    State child = s;
    child.m = m;
    if (scroll) {
      const float viewport = L.Size().y;
      const float travel = std::max(0.0f, scroll->contentHeight - viewport);
      // Position 1 shifts nothing. Content 500 high in a viewport of 300 has travel 200, so
      // position 0.25 moves the children up by 150. Multiplying on the right keeps the shift in
      // the view's own units, so it follows its scale and turn.
      child.m = m * Translate({0.0f, -(1.0f - scroll->VerticalNormalizedPosition()) * travel});
      ScreenRect area;
      const glm::vec2 a = Apply(m, L.min), b = Apply(m, L.max);
      // A mirroring scale can swap the two corners, and Intersect needs min below max.
      area.min = glm::min(a, b);
      area.max = glm::max(a, b);
      child.clip = Intersect(s.clip, area);
    }
    for (Transform* c : t.Children()) {
      const Object& co = c->GetObject();
      // Skipping an object skips its whole subtree.
      if (co.IsDestroyed() || co.IsPending() || !co.ActiveSelf()) continue;
      Visit(co, child);
    }
  }
};

/// What a UiRect on `o` is placed in: its nearest UiRect above, or the whole layout.
ScreenRect RectAbove(const Object& o, const glm::vec2& layoutSize) {
  for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
    if (const auto* r = p->GetObject().GetComponent<UiRect>()) return r->Resolve(layoutSize);
  return {{0.0f, 0.0f}, layoutSize};
}

// A nested canvas is reached by the walk of the one above it; listing it as a root as well would
// lay it out twice.
bool HasCanvasAbove(const Object& o) {
  for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
    if (p->GetObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

// The smaller ratio wins, so the reference area fits on both axes: 1920x1080 gives 1.5, and
// 1280x1440 gives 1 with extra height. The fallback of 1 keeps later divisions by the scale valid
// for a zero-sized screen.
float UiScale(const glm::vec2& screenSize) {
  const float s = std::min(screenSize.x / kUiReferenceResolution.x, screenSize.y / kUiReferenceResolution.y);
  return s > 0.0f ? s : 1.0f;
}

void BuildUiLayout(const World& world, const glm::vec2& screenSize, UiLayout& out) {
  out.items.clear();
  out.screenSize = screenSize;
  out.scale = UiScale(screenSize);
  const ScreenRect screen{{0.0f, 0.0f}, screenSize};

  // Labels in the 3D world come first: every canvas draws over them.
  if (const Camera* cam = Camera::Live(world)) {
    const glm::mat4 view = cam->ViewMatrix();
    const glm::mat4 projection = cam->ProjectionMatrix(screenSize.x / screenSize.y);
    for (const Label* label : world.FindAll<Label>()) {
      const Object& o = label->GetObject();
      if (label->text.empty() || o.GetComponentInParent<Canvas>()) continue;
      const glm::vec3 p = Camera::WorldToScreenPoint(o.GetTransform().Position(), screenSize, view, projection);
      // At or behind the near plane the projected point would not be a usable screen position.
      if (p.z <= cam->nearClipPlane) continue;
      UiItem item;
      item.kind = UiItemKind::WorldLabel;
      item.object = &o;
      item.label = label;
      item.color = label->color;
      // Distance to the camera plays no part: the text keeps its pixel size however far away the
      // object is.
      item.scale = out.scale * std::abs(o.GetTransform().LossyScale().y);
      item.fontSize = label->fontSize * item.scale;
      // An estimate without glyph metrics: 0.6 of the font size per char and 1.2 high, so 5 chars
      // at size 20 get a 60 by 24 box.
      const glm::vec2 half(item.fontSize * 0.3f * static_cast<float>(label->text.size()), item.fontSize * 0.6f);
      item.bounds = {glm::vec2(p) - half, glm::vec2(p) + half};
      item.quad = {item.bounds.min, glm::vec2(item.bounds.max.x, item.bounds.min.y), item.bounds.max,
                   glm::vec2(item.bounds.min.x, item.bounds.max.y)};
      item.clip = screen;
      if (item.color.w > 0.0f && item.fontSize > 0.5f) out.items.push_back(item);
    }
  }

  std::vector<const Canvas*> canvases;
  for (const Canvas* c : world.FindAll<Canvas>())
    if (!HasCanvasAbove(c->GetObject())) canvases.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order FindAll gave them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

  // World-space canvases: laid out in their own pixels, then projected through their camera.
  UiLayout onCanvas;
  for (const Canvas* c : canvases) {
    if (c->mode != Canvas::Mode::WorldSpace) continue;
    if (!c->worldCamera || c->worldSize.x <= 0.0f || c->worldSize.y <= 0.0f) continue;
    // The scratch list is shared by these canvases; leftovers would be projected again through the
    // next one.
    onCanvas.items.clear();
    Walker canvasWalker{onCanvas, c->worldSize};
    Walker::State s;
    // The matrix stays identity, so items come out in canvas pixels, as ProjectWorldCanvas
    // expects.
    s.clip = {{0.0f, 0.0f}, c->worldSize};
    s.layoutRect = s.clip;
    s.rectAbove = RectAbove(c->GetObject(), c->worldSize);
    canvasWalker.Visit(c->GetObject(), s, true);
    ProjectWorldCanvas(*c, onCanvas.items, screenSize, out.items);
  }

  // The screen in layout units: 1920x1080 at scale 1.5 is 1280x720.
  Walker walker{out, screenSize / out.scale};
  for (const Canvas* c : canvases) {
    if (c->mode == Canvas::Mode::WorldSpace) continue;
    Walker::State s;
    s.m = glm::mat3(1.0f);
    s.m[0][0] = s.m[1][1] = out.scale;
    s.clip = screen;
    s.layoutRect = {{0.0f, 0.0f}, walker.layoutSize};
    s.rectAbove = RectAbove(c->GetObject(), walker.layoutSize);
    walker.Visit(c->GetObject(), s, true);
  }
}

UiPick PickUi(const UiLayout& layout, const glm::vec2& point, const Object* ignore) {
  UiPick pick;
  for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it) {
    const UiItem& item = *it;
    if (!item.catchesPointer || !item.clip.Contains(point) || !item.bounds.Contains(point)) continue;
    if (!item.axisAligned && !InQuad(item.quad, point)) continue;
    // Skipping continues the search, so a dragged element can find what lies beneath it.
    if (ignore && item.object &&
        (item.object == ignore || item.object->GetTransform().IsChildOf(ignore->GetTransform())))
      continue;
    pick.overUi = true;
    // Points into layout.items, so it holds only until that list is rebuilt.
    pick.item = &item;
    pick.button = item.button;
    pick.scroll = item.scroll;
    return pick;
  }
  return pick;
}

// Leaves catchesPointer out of the test, so a plain label inside a scroll view is enough to find
// it.
ScrollView* ScrollViewAt(const UiLayout& layout, const glm::vec2& point) {
  for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it)
    if (it->scroll && it->clip.Contains(point) && it->bounds.Contains(point)) return it->scroll;
  return nullptr;
}

}  // namespace engine
