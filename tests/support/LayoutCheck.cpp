#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Object.h"

namespace testing_support {

namespace {

// A proportional font's average advance per character, in ems: enough to tell a short word
// in a wide rectangle from a sentence that fills it.
constexpr float kAdvance = 0.52f;
constexpr float kLineHeight = 1.05f;

std::string NameOf(const engine::UiItem& item) { return item.object ? item.object->Name() : std::string("?"); }

std::string Box(const engine::ScreenRect& r) {
  std::ostringstream s;
  s << "(" << std::lround(r.min.x) << ", " << std::lround(r.min.y) << ")-(" << std::lround(r.max.x) << ", "
    << std::lround(r.max.y) << ")";
  return s.str();
}

// Greedy word wrap at `width` pixels with `px` pixel text: the widest line and the line count.
glm::vec2 Wrapped(const std::string& text, float px, float width) {
  const float advance = kAdvance * px;
  float widest = 0.0f, line = 0.0f;
  int lines = 1;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", i), text.size());
    const float word = advance * static_cast<float>(end - i);
    const float withWord = line > 0.0f ? line + advance + word : word;
    if (line > 0.0f && withWord > width) {
      widest = std::max(widest, line);
      ++lines;
      line = word;
    } else {
      line = withWord;
    }
    if (end < text.size() && text[end] == '\n') {
      widest = std::max(widest, line);
      ++lines;
      line = 0.0f;
    }
    i = end + 1;
  }
  widest = std::max(widest, line);
  return {widest, kLineHeight * px * static_cast<float>(lines)};
}

bool Related(const engine::UiItem& a, const engine::UiItem& b) {
  if (!a.object || !b.object || a.object == b.object) return true;
  const engine::Transform& ta = a.object->GetTransform();
  const engine::Transform& tb = b.object->GetTransform();
  return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

// The outermost object named in `wholes` that holds the item, or nullptr.
const engine::Object* WholeOf(const engine::UiItem& item, const std::vector<std::string>& wholes) {
  const engine::Object* found = nullptr;
  for (const engine::Transform* t = item.object ? &item.object->GetTransform() : nullptr; t; t = t->Parent())
    if (std::find(wholes.begin(), wholes.end(), t->GetObject().Name()) != wholes.end()) found = &t->GetObject();
  return found;
}

engine::ScreenRect Clipped(const engine::ScreenRect& r, const engine::ScreenRect& clip) {
  engine::ScreenRect c{glm::max(r.min, clip.min), glm::min(r.max, clip.max)};
  c.max = glm::max(c.max, c.min);
  return c;
}

// A pie (a radial fill) covers its wedge, not its whole rectangle: it starts at the
// rectangle's turned top and runs clockwise, as the drawer draws it.
engine::ScreenRect PieBox(const engine::UiItem& item) {
  const auto& q = item.quad;
  const glm::vec2 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
  const glm::vec2 half(glm::distance(q[0], q[1]) * 0.5f, glm::distance(q[1], q[2]) * 0.5f);
  const glm::vec2 across = q[1] - q[0];
  const float start = -1.5707963f + std::atan2(across.y, across.x);
  const float sweep = 6.2831853f * std::clamp(item.image->fillAmount, 0.0f, 1.0f);
  engine::ScreenRect box{centre, centre};
  for (int i = 0; i <= 32; ++i) {
    const float a = start + sweep * static_cast<float>(i) / 32.0f;
    const glm::vec2 p = centre + half * glm::vec2(std::cos(a), std::sin(a));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

}  // namespace

engine::ScreenRect DrawnBox(const engine::UiItem& item) {
  if (item.kind == engine::UiItemKind::Image && item.image && item.image->fillMethod == engine::FillMethod::Radial)
    return PieBox(item);
  if (item.kind != engine::UiItemKind::Label || !item.label) return item.bounds;
  const engine::ScreenRect& r = item.bounds;
  const float width = std::max(1.0f, r.Size().x), height = std::max(1.0f, r.Size().y);
  // The drawer shrinks a text that does not fit, six steps down to about half its size.
  float px = item.fontSize;
  glm::vec2 size = Wrapped(item.label->text, px, width);
  for (int i = 0; i < 6 && (size.x > width + 0.5f || size.y > height * 1.15f); ++i) {
    px *= 0.88f;
    size = Wrapped(item.label->text, px, width);
  }
  const glm::vec2 c = r.Center();
  float x0 = c.x - size.x * 0.5f;
  if (item.label->alignment == engine::TextAlign::Left) x0 = r.min.x;
  if (item.label->alignment == engine::TextAlign::Right) x0 = r.max.x - size.x;
  return {{x0, c.y - size.y * 0.5f}, {x0 + size.x, c.y + size.y * 0.5f}};
}

std::vector<std::string> LayoutFaults(const engine::UiLayout& layout, const LayoutCheckOptions& options) {
  struct Seen {
    const engine::UiItem* item;
    engine::ScreenRect box;
    const engine::Object* whole;
    int layer;
  };
  const glm::vec2 screen = layout.screenSize;
  const float tol = options.tolerance;
  std::vector<Seen> seen;
  std::vector<std::string> faults;
  int layer = 0;
  for (const engine::UiItem& item : layout.items) {
    if (item.kind == engine::UiItemKind::PointerArea || item.kind == engine::UiItemKind::WorldLabel) continue;
    if (item.color.w < options.minAlpha) continue;
    const engine::ScreenRect box = DrawnBox(item);
    const glm::vec2 size = box.Size();
    if (size.x <= 0.5f || size.y <= 0.5f) continue;
    // A full-screen element is a backdrop: what comes after it is a new layer over it.
    if (size.x >= screen.x - tol && size.y >= screen.y - tol) {
      ++layer;
      continue;
    }
    const engine::ScreenRect shown = Clipped(box, item.clip);
    if (shown.Size().x <= 0.5f || shown.Size().y <= 0.5f) continue;  // scrolled out of its view
    // What a scroll view cuts off is cut off on purpose; anything else must fit the screen.
    const engine::ScreenRect edgeBox = item.scroll ? shown : box;
    if (edgeBox.min.x < -tol || edgeBox.min.y < -tol || edgeBox.max.x > screen.x + tol ||
        edgeBox.max.y > screen.y + tol) {
      faults.push_back("\"" + NameOf(item) + "\" " + Box(edgeBox) + " is cut off by the screen edge (" +
                       std::to_string(std::lround(screen.x)) + "x" + std::to_string(std::lround(screen.y)) + ")");
    }
    seen.push_back({&item, shown, WholeOf(item, options.wholes), layer});
  }
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const Seen& a = seen[i];
      const Seen& b = seen[j];
      if (a.layer != b.layer || Related(*a.item, *b.item)) continue;
      if (a.whole && a.whole == b.whole) continue;
      const glm::vec2 lo = glm::max(a.box.min, b.box.min), hi = glm::min(a.box.max, b.box.max);
      const glm::vec2 over = hi - lo;
      if (over.x <= tol || over.y <= tol) continue;
      faults.push_back("\"" + NameOf(*a.item) + "\" " + Box(a.box) + " and \"" + NameOf(*b.item) + "\" " + Box(b.box) +
                       " overlap by " + std::to_string(std::lround(over.x)) + "x" +
                       std::to_string(std::lround(over.y)) + " px");
    }
  }
  return faults;
}

::testing::AssertionResult LayoutIsClean(const engine::UiLayout& layout, const LayoutCheckOptions& options) {
  const std::vector<std::string> faults = LayoutFaults(layout, options);
  if (faults.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << faults.size() << " layout fault(s) at " << layout.screenSize.x << "x" << layout.screenSize.y << ":";
  for (const std::string& f : faults) failure << "\n  " << f;
  return failure;
}

}  // namespace testing_support
