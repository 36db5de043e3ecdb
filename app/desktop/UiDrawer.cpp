/*
 * Turns a laid-out interface into Dear ImGui draw commands, using plain shapes and text in place
 * of sprite bitmaps. Draw walks the layout's items in order, so later ones cover earlier ones,
 * clips each to its own rectangle and hands it to the image, slider or label routine. For an image
 * the sprite's name decides the look: an exact name picks a picture, a word inside it picks an
 * icon, and the rest become buttons or panels. LoadFonts sets the two font sizes that FontFor
 * chooses between, and the joystick is drawn by a separate call.
 */
#include "app/desktop/UiDrawer.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

#include <imgui.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Widgets.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

ImVec2 V(const glm::vec2& v) { return {v.x, v.y}; }

ImU32 Col(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
                                               std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

glm::vec4 Shade(const glm::vec4& c, float k) { return {glm::vec3(c) * k, c.w}; }

// Used to grey out disabled buttons and to tell light text from dark. The yellow (1, 0.8, 0.2)
// gives about 0.79 and pure red 0.3, so against DrawLabel's limit of 0.6 the first is light and
// the second is not.
float Luminance(const glm::vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

enum class SpriteShape { Panel, Round, Coin, Gem, Star };

// Only the sprite's name is lowered, so the word must be given in lower case.
bool Mentions(const std::string& sprite, const char* word) {
  std::string lower = sprite;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find(word) != std::string::npos;
}

// The first match wins, so "coin_round" is a coin. Words are found anywhere in the name, so check
// these before naming a new sprite.
SpriteShape ShapeOf(const std::string& sprite) {
  if (sprite.empty()) return SpriteShape::Panel;
  if (Mentions(sprite, "coin")) return SpriteShape::Coin;
  if (Mentions(sprite, "gem") || Mentions(sprite, "diamond")) return SpriteShape::Gem;
  if (Mentions(sprite, "star")) return SpriteShape::Star;
  if (Mentions(sprite, "circle") || Mentions(sprite, "round")) return SpriteShape::Round;
  return SpriteShape::Panel;
}

// The radii in r are separate for x and y, so a rectangle that is not square gets a true ellipse.
// With y growing downwards the points run clockwise, the order Dear ImGui expects for smooth
// edges.
void Ellipse(ImDrawList& list, const glm::vec2& c, const glm::vec2& r, ImU32 col) {
  constexpr int kSteps = 48;
  ImVec2 pts[kSteps];
  for (int i = 0; i < kSteps; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kSteps);
    pts[i] = ImVec2(c.x + r.x * std::cos(a), c.y + r.y * std::sin(a));
  }
  list.AddConvexPolyFilled(pts, kSteps, col);
}

/// A pie of the ellipse in r, clockwise from the top turned clockwise by `turn` radians.
void Pie(ImDrawList& list, const glm::vec2& c, const glm::vec2& r, float amount, ImU32 col, float turn = 0.0f) {
  // A full pie takes 64 slices and a quarter takes 16, so the rim is equally smooth at both; the
  // least is 2.
  const int steps = std::max(2, static_cast<int>(64.0f * amount));
  // Angle 0 points right and y grows downwards, so -pi/2 is the top and growing angles go
  // clockwise. An amount of 0.25 with no turn covers the top right quarter.
  const float start = -kPi / 2.0f + turn;
  for (int i = 0; i < steps; ++i) {
    const float a0 = start + 2.0f * kPi * amount * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = start + 2.0f * kPi * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
    list.AddTriangleFilled(V(c), ImVec2(c.x + r.x * std::cos(a0), c.y + r.y * std::sin(a0)),
                           ImVec2(c.x + r.x * std::cos(a1), c.y + r.y * std::sin(a1)), col);
  }
}

/// Sprites the front end draws itself: a disc, a coin, a gem and a star, tinted by the
/// image's colour (white keeps their own colours).
void DrawIcon(SpriteShape shape, ImDrawList& list, const glm::vec2& c, const glm::vec2& r, const glm::vec4& tint,
              float scale) {
  const float a = tint.w;
  const glm::vec2 drop(0.0f, std::max(1.0f, 3.0f * scale));
  // For the icon's own colours. Shadows and highlights go through Col directly: they follow the
  // tint's alpha but not its hue.
  auto tinted = [&](glm::vec3 rgb) { return Col({rgb * glm::vec3(tint), a}); };
  switch (shape) {
    case SpriteShape::Round:
      Ellipse(list, c + drop, r, Col({0.1f, 0.1f, 0.25f, 0.18f * a}));
      Ellipse(list, c, r, Col(tint));
      break;
    case SpriteShape::Coin:
      Ellipse(list, c + drop, r, Col({0.45f, 0.25f, 0.05f, 0.35f * a}));
      Ellipse(list, c, r, tinted({0.93f, 0.62f, 0.12f}));
      Ellipse(list, c, r * 0.78f, tinted({1.0f, 0.82f, 0.22f}));
      Ellipse(list, c - r * glm::vec2(0.22f, 0.26f), r * 0.22f, Col({1.0f, 1.0f, 0.9f, 0.55f * a}));
      break;
    case SpriteShape::Gem: {
      // The widest points lie a fifth of the half-height above the middle. The two facets below
      // meet at that same height, so change the 0.2 in all of them together.
      const ImVec2 top(c.x, c.y - r.y), right(c.x + r.x, c.y - r.y * 0.2f), bottom(c.x, c.y + r.y),
          left(c.x - r.x, c.y - r.y * 0.2f);
      list.AddQuadFilled(ImVec2(top.x, top.y + drop.y), ImVec2(right.x, right.y + drop.y),
                         ImVec2(bottom.x, bottom.y + drop.y), ImVec2(left.x, left.y + drop.y),
                         Col({0.1f, 0.1f, 0.3f, 0.3f * a}));
      list.AddQuadFilled(top, right, bottom, left, tinted({0.35f, 0.75f, 1.0f}));
      list.AddTriangleFilled(top, right, ImVec2(c.x, c.y - r.y * 0.2f), tinted({0.7f, 0.92f, 1.0f}));
      list.AddTriangleFilled(left, ImVec2(c.x, c.y - r.y * 0.2f), bottom, tinted({0.22f, 0.55f, 0.95f}));
      break;
    }
    case SpriteShape::Star: {
      ImVec2 pts[10];
      for (int i = 0; i < 10; ++i) {
        // Points are 36 degrees apart starting at the top. Even ones are tips at the full radius,
        // odd ones are the notches at 0.45 of it.
        const float ang = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float k = (i % 2 == 0) ? 1.0f : 0.45f;
        pts[i] = ImVec2(c.x + r.x * k * std::cos(ang), c.y + r.y * k * std::sin(ang));
      }
      // A star is not convex: fill it as triangles around its middle.
      for (int i = 0; i < 10; ++i) list.AddTriangleFilled(V(c), pts[i], pts[(i + 1) % 10], tinted({1.0f, 0.8f, 0.2f}));
      break;
    }
    case SpriteShape::Panel: break;
  }
}

// ---- Pictures of the level map and the settings popup -------------------------------------
// Drawn from simple shapes by exact sprite name; tinted by the image's colour (white keeps
// their own colours). Returns false for any other name.

// A round badge of the map: shadow, rim, face and a gloss on its upper half.
void Badge(ImDrawList& list, const glm::vec2& c, const glm::vec2& r, glm::vec3 rim, glm::vec3 face,
           const glm::vec4& tint, float scale) {
  const float a = tint.w;
  const glm::vec3 t(tint);
  // Painted from back to front. The shadow falls at least 2 pixels lower, and the face at 0.84 of
  // the size leaves the outer 16 % as rim.
  Ellipse(list, c + glm::vec2(0.0f, std::max(2.0f, 6.0f * scale)), r, Col({0.05f, 0.15f, 0.05f, 0.3f * a}));
  Ellipse(list, c, r, Col({rim * t, a}));
  Ellipse(list, c, r * 0.84f, Col({face * t, a}));
  Ellipse(list, c - glm::vec2(0.0f, r.y * 0.3f), r * glm::vec2(0.6f, 0.34f), Col({1.0f, 1.0f, 1.0f, 0.22f * a}));
}

// Three points joined by one stroke: left end, low corner, high right end. The stroke is 26 % of
// the half-width, so 5.2 pixels when r.x is 20, and never under 2.
void Tick(ImDrawList& list, const glm::vec2& c, const glm::vec2& r, ImU32 col) {
  const ImVec2 pts[3] = {ImVec2(c.x - r.x * 0.5f, c.y + r.y * 0.02f), ImVec2(c.x - r.x * 0.12f, c.y + r.y * 0.4f),
                         ImVec2(c.x + r.x * 0.55f, c.y - r.y * 0.38f)};
  list.AddPolyline(pts, 3, col, ImDrawFlags_None, std::max(2.0f, r.x * 0.26f));
}

// Names must match exactly, case included, unlike the word search in ShapeOf. A new picture needs
// its own branch here, or its name falls through to the icons and panels.
bool DrawPicture(const std::string& sprite, ImDrawList& list, const glm::vec2& c, const glm::vec2& r,
                 const glm::vec4& tint, float scale) {
  const float a = tint.w;
  const glm::vec3 t(tint);
  // Applies the tint's colour and alpha. Parts drawn with Col stay white or dark under any tint
  // and take only its alpha.
  auto col = [&](glm::vec3 rgb, float alpha = 1.0f) { return Col({rgb * t, alpha * a}); };
  // The shorter half-side sizes circles, strokes and corners, so they stay inside a rectangle that
  // is not square.
  const float m = std::min(r.x, r.y);
  if (sprite == "map_slot") {
    Badge(list, c, r, {0.95f, 0.5f, 0.08f}, {1.0f, 0.8f, 0.18f}, tint, scale);
  } else if (sprite == "map_slot_locked") {
    Badge(list, c, r, {0.36f, 0.4f, 0.5f}, {0.5f, 0.55f, 0.64f}, tint, scale);
  } else if (sprite == "map_slot_done") {
    // The same layers as Badge but with no shadow and a weaker gloss, so a change to Badge's
    // proportions has to be repeated here.
    Ellipse(list, c, r, col({0.16f, 0.5f, 0.26f}));
    Ellipse(list, c, r * 0.84f, col({0.33f, 0.7f, 0.4f}));
    Ellipse(list, c - glm::vec2(0.0f, r.y * 0.3f), r * glm::vec2(0.6f, 0.34f), Col({1.0f, 1.0f, 1.0f, 0.18f * a}));
  } else if (sprite == "map_slot_glow") {
    // A bright halo just outside the badge (the badge fills 84 % of it).
    list.AddCircle(V(c), m * 0.93f, col({1.0f, 0.95f, 0.55f}, 0.9f), 64, m * 0.13f);
    // The wide ring above spans 0.865 to 0.995 of m; this thin white line runs along its outer
    // edge.
    list.AddCircle(V(c), m * 0.99f, col({1.0f, 1.0f, 1.0f}), 64, std::max(1.5f, m * 0.04f));
  } else if (sprite == "map_tick") {
    Ellipse(list, c, r, Col({1.0f, 1.0f, 1.0f, a}));
    Ellipse(list, c, r * 0.8f, col({0.2f, 0.72f, 0.3f}));
    Tick(list, c, r * 0.8f, Col({1.0f, 1.0f, 1.0f, a}));
  } else if (sprite == "map_lock") {
    Ellipse(list, c, r, col({0.2f, 0.22f, 0.32f}));
    // Shackle over a body with a keyhole.
    list.PathArcTo(ImVec2(c.x, c.y - r.y * 0.12f), m * 0.3f, kPi, 2.0f * kPi, 16);
    // Stroking also empties the path, ready for the next shape. The body is drawn afterwards so
    // that it covers the shackle's two ends, which reach just below its top edge.
    list.PathStroke(col({0.85f, 0.87f, 0.92f}), ImDrawFlags_None, std::max(2.0f, m * 0.13f));
    list.AddRectFilled(ImVec2(c.x - r.x * 0.45f, c.y - r.y * 0.14f), ImVec2(c.x + r.x * 0.45f, c.y + r.y * 0.5f),
                       col({1.0f, 0.78f, 0.2f}), m * 0.1f);
    Ellipse(list, c + glm::vec2(0.0f, r.y * 0.12f), r * 0.1f, col({0.35f, 0.22f, 0.05f}));
  } else if (sprite == "map_path_dot") {
    Ellipse(list, c + glm::vec2(0.0f, std::max(1.0f, 3.0f * scale)), r, Col({0.2f, 0.3f, 0.1f, 0.3f * a}));
    Ellipse(list, c, r, col({1.0f, 0.96f, 0.82f}));
  } else if (sprite == "map_hill") {
    // A dome on the rectangle's bottom edge, with a lighter crest.
    const glm::vec2 base(c.x, c.y + r.y);
    for (int i = 0; i <= 32; ++i) {
      const float ang = kPi + kPi * static_cast<float>(i) / 32.0f;
      // The dome stands on the bottom edge, so its height is twice r.y: at the middle step it
      // touches the rectangle's top.
      list.PathLineTo(ImVec2(base.x + r.x * std::cos(ang), base.y + 2.0f * r.y * std::sin(ang)));
    }
    list.PathFillConvex(col({0.3f, 0.62f, 0.28f}));
    Ellipse(list, base - glm::vec2(r.x * 0.2f, r.y * 1.35f), r * glm::vec2(0.45f, 0.3f), col({0.45f, 0.76f, 0.36f}));
  } else if (sprite == "map_tree") {
    // The trunk goes first because the crown, drawn over it, reaches down to 0.42 of r.y and hides
    // the trunk's top at 0.2.
    list.AddRectFilled(ImVec2(c.x - r.x * 0.16f, c.y + r.y * 0.2f), ImVec2(c.x + r.x * 0.16f, c.y + r.y),
                       col({0.5f, 0.32f, 0.16f}), r.x * 0.08f);
    Ellipse(list, c + glm::vec2(0.0f, -r.y * 0.2f), glm::vec2(r.x, r.y * 0.62f), col({0.13f, 0.48f, 0.22f}));
    Ellipse(list, c + glm::vec2(-r.x * 0.2f, -r.y * 0.38f), glm::vec2(r.x * 0.55f, r.y * 0.34f),
            col({0.22f, 0.62f, 0.3f}));
  } else if (sprite == "map_cloud") {
    const glm::vec3 white(1.0f);
    // The bluish base reaches lower than the three white puffs painted over it, and the strip left
    // showing reads as the cloud's shaded underside.
    Ellipse(list, c + glm::vec2(0.0f, r.y * 0.45f), glm::vec2(r.x, r.y * 0.5f), col({0.82f, 0.9f, 1.0f}));
    Ellipse(list, c + glm::vec2(-r.x * 0.45f, r.y * 0.2f), glm::vec2(r.x * 0.42f, r.y * 0.6f), col(white));
    Ellipse(list, c + glm::vec2(r.x * 0.4f, r.y * 0.25f), glm::vec2(r.x * 0.45f, r.y * 0.55f), col(white));
    Ellipse(list, c + glm::vec2(-r.x * 0.05f, -r.y * 0.2f), glm::vec2(r.x * 0.45f, r.y * 0.75f), col(white));
  } else if (sprite == "icon_music") {
    // Two notes joined by a beam, on a round plate.
    Ellipse(list, c, r, col({0.95f, 0.45f, 0.6f}));
    const ImU32 ink = Col({1.0f, 1.0f, 1.0f, a});
    const float w = std::max(2.0f, m * 0.1f);
    const glm::vec2 h1 = c + glm::vec2(-0.3f, 0.32f) * r, h2 = c + glm::vec2(0.3f, 0.22f) * r;
    Ellipse(list, h1, r * glm::vec2(0.2f, 0.15f), ink);
    Ellipse(list, h2, r * glm::vec2(0.2f, 0.15f), ink);
    // Each stem starts 0.17 to the right of its note head: -0.3 and 0.3 become -0.13 and 0.47, the
    // x of the beam's two ends. Move a head and its stem and beam end must move too.
    list.AddLine(V(h1 + glm::vec2(r.x * 0.17f, 0.0f)), V(c + glm::vec2(-0.13f, -0.45f) * r), ink, w);
    list.AddLine(V(h2 + glm::vec2(r.x * 0.17f, 0.0f)), V(c + glm::vec2(0.47f, -0.55f) * r), ink, w);
    list.AddLine(V(c + glm::vec2(-0.13f, -0.45f) * r), V(c + glm::vec2(0.47f, -0.55f) * r), ink, w * 1.6f);
  } else if (sprite == "icon_vibration") {
    // A phone between two pairs of shaking lines.
    Ellipse(list, c, r, col({0.4f, 0.6f, 0.95f}));
    const ImU32 ink = Col({1.0f, 1.0f, 1.0f, a});
    list.AddRectFilled(V(c - r * glm::vec2(0.22f, 0.45f)), V(c + r * glm::vec2(0.22f, 0.45f)), ink, m * 0.08f);
    // The screen repeats the plate's colour so that it looks cut out of the phone; change the two
    // together. It stops at 0.28 below but 0.33 above, which leaves a thicker lower border.
    list.AddRectFilled(V(c - r * glm::vec2(0.15f, 0.33f)), V(c + r * glm::vec2(0.15f, 0.28f)), col({0.4f, 0.6f, 0.95f}),
                       m * 0.03f);
    const float w = std::max(1.5f, m * 0.07f);
    for (float side : {-1.0f, 1.0f})
      for (float k : {0.38f, 0.55f})
        list.AddLine(V(c + glm::vec2(side * k, -0.2f) * r), V(c + glm::vec2(side * k, 0.2f) * r), ink, w);
  } else if (sprite == "icon_bell") {
    Ellipse(list, c, r, col({0.98f, 0.72f, 0.2f}));
    const ImU32 ink = Col({1.0f, 1.0f, 1.0f, a});
    // The bell's body: a dome over a flared rim, and its clapper below.
    list.PathArcTo(V(c + glm::vec2(0.0f, -0.1f) * r), m * 0.3f, kPi, 2.0f * kPi, 16);
    // The arc ends on the right, so the right corner of the rim must come before the left one, or
    // the outline would cross itself.
    list.PathLineTo(V(c + glm::vec2(0.42f, 0.3f) * r));
    list.PathLineTo(V(c + glm::vec2(-0.42f, 0.3f) * r));
    list.PathFillConvex(ink);
    Ellipse(list, c + glm::vec2(0.0f, 0.42f) * r, r * 0.11f, ink);
  } else {
    // Nothing has been drawn at this point, so the caller can go on and draw the item another way.
    return false;
  }
  return true;
}
// ---- end of the map and settings pictures ------------------------------------------------

}  // namespace

bool UiDrawer::LoadFonts(const std::string& path) {
  ImGuiIO& io = ImGui::GetIO();
  // The built-in font is added first so that the list is not empty: FontFor falls back to entry 0
  // when the file gives no fonts.
  io.Fonts->AddFontDefault();
  std::error_code ec;
  // The file is looked for first because Dear ImGui can stop with an assertion when asked to load
  // one that is missing.
  if (path.empty() || !std::filesystem::exists(path, ec)) return false;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 2;
  _small = io.Fonts->AddFontFromFileTTF(path.c_str(), 30.0f, &config);
  _large = io.Fonts->AddFontFromFileTTF(path.c_str(), 80.0f, &config);
  // FontFor needs both sizes and uses neither if one failed, so one alone counts as failure.
  return _small && _large;
}

ImFont* UiDrawer::FontFor(float pixels) const {
  // Up to 38 pixels the 30-pixel glyphs are enlarged by at most 1.27 times; above that the
  // 80-pixel ones are used, so a 40-pixel text is drawn at half their size and stays sharp.
  if (_small && _large) return pixels <= 38.0f ? _small : _large;
  return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
}

void UiDrawer::Draw(const engine::UiLayout& layout, ImDrawList& list, const engine::Button* pressed) const {
  for (const engine::UiItem& item : layout.items) {
    // An item clipped away completely is skipped before any drawing work is spent on it.
    if (item.clip.max.x <= item.clip.min.x || item.clip.max.y <= item.clip.min.y) continue;
    // The item's clip is also cut to the one already in force. Each push has its pop after the
    // switch, so a case must not return or continue past it.
    list.PushClipRect(V(item.clip.min), V(item.clip.max), true);
    switch (item.kind) {
      case engine::UiItemKind::Image: DrawImage(item, list, layout, pressed); break;
      case engine::UiItemKind::Slider: DrawSlider(item, list); break;
      case engine::UiItemKind::Label:
      case engine::UiItemKind::WorldLabel: DrawLabel(item, list); break;
      case engine::UiItemKind::PointerArea: break;
    }
    list.PopClipRect();
  }
}

void UiDrawer::DrawImage(const engine::UiItem& item, ImDrawList& list, const engine::UiLayout& layout,
                         const engine::Button* pressed) const {
  const engine::Image& img = *item.image;
  glm::vec4 color = item.color;
  if (color.w <= 0.0f) return;
  const bool face = item.isButtonFace;
  // Only button faces can look disabled; other images keep their colour. A face with no button
  // counts as disabled.
  const bool enabled = !face || (item.button && item.button->interactable && item.interactable);
  // Moves the colour 70 % towards its own grey, then darkens and fades it. Green (0.2, 0.8, 0.2)
  // has luminance 0.55 and becomes about (0.40, 0.56, 0.40) at three quarters of its alpha.
  if (!enabled)
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(Luminance(color)), 0.7f) * 0.9f, color.w * 0.75f);

  const SpriteShape shape = ShapeOf(img.sprite);
  // A turned item's bounds would be too large, so its centre and half-sizes come from the quad's
  // corners: side 0-1 gives the width and side 1-2 the height. Exact-name pictures are drawn only
  // for upright items, further down.
  if (!item.axisAligned) {
    const glm::vec2 center = (item.quad[0] + item.quad[1] + item.quad[2] + item.quad[3]) * 0.25f;
    const glm::vec2 half(glm::distance(item.quad[0], item.quad[1]) * 0.5f,
                         glm::distance(item.quad[1], item.quad[2]) * 0.5f);
    if (img.fillMethod == engine::FillMethod::Radial) {
      // A turned pie starts where its turned top points (a gauge's zones are turned pies).
      const glm::vec2 across = item.quad[1] - item.quad[0];
      // The top edge's direction is the turn: an edge pointing straight down the screen gives
      // pi/2, and the pie then starts at the right.
      Pie(list, center, half, std::clamp(img.fillAmount, 0.0f, 1.0f), Col(color), std::atan2(across.y, across.x));
      return;
    }
    if (shape != SpriteShape::Panel) {
      // A turned icon (a coin spinning in its burst) keeps its shape, drawn upright.
      DrawIcon(shape, list, center, half, color, item.scale);
      return;
    }
    list.AddQuadFilled(V(item.quad[0]), V(item.quad[1]), V(item.quad[2]), V(item.quad[3]), Col(color));
    return;
  }
  glm::vec2 lo = item.bounds.min, hi = item.bounds.max;
  const glm::vec2 size = hi - lo;
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // Comes before the fill is looked at, so these pictures are drawn whole whatever the image's
  // fillAmount.
  if (DrawPicture(img.sprite, list, (lo + hi) * 0.5f, size * 0.5f, color, item.scale)) return;
  // The 2 % allowance accepts a background that misses the screen size slightly. Such an image
  // gets square corners and no shadow, since rounded ones would let the scene show through at the
  // screen's corners.
  const bool fullScreen = size.x >= layout.screenSize.x * 0.98f && size.y >= layout.screenSize.y * 0.98f;
  const float minSide = std::min(size.x, size.y);
  // At scale 1 a button of 200 by 80 gets min(40, 26) = 26, and a panel of 200 by 40 gets min(10,
  // 18) = 10.
  float rounding = 0.0f;
  if (face)
    rounding = std::min(minSide * 0.5f, 26.0f * item.scale);
  else if (!fullScreen)
    rounding = std::min(minSide * 0.25f, 18.0f * item.scale);

  const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (img.fillMethod == engine::FillMethod::Radial) {
    Pie(list, (lo + hi) * 0.5f, size * 0.5f, fill, Col(color));
    return;
  }
  if (img.fillMethod == engine::FillMethod::Horizontal) {
    if (fill <= 0.0f) return;
    // A width of 200 at 0.25 leaves 50. Everything below must use hi - lo, as size still holds the
    // full width; an icon is squeezed into the shorter part rather than cut off.
    hi.x = lo.x + size.x * fill;
  }

  if (shape != SpriteShape::Panel) {
    DrawIcon(shape, list, (lo + hi) * 0.5f, (hi - lo) * 0.5f, color, item.scale);
    return;
  }

  if (face) {
    // A casual-game button: a darker edge below the face, pushed in while held.
    const bool down = pressed && item.button == pressed;
    const float edge = std::max(2.0f, 6.0f * item.scale);
    const glm::vec2 sink(0.0f, down ? edge * 0.7f : 0.0f);
    // Shadow, darker slab and face are stacked in that order. At scale 1 the edge is 6 pixels and
    // a held face sinks 4.2, so 1.8 of the slab still shows below it.
    list.AddRectFilled(V(lo + glm::vec2(0.0f, edge * 0.6f)), V(hi + glm::vec2(0.0f, edge * 1.4f)),
                       Col({0.05f, 0.05f, 0.2f, 0.18f * color.w}), rounding);
    list.AddRectFilled(V(lo + glm::vec2(0.0f, edge)), V(hi + glm::vec2(0.0f, edge)), Col(Shade(color, 0.72f)),
                       rounding);
    list.AddRectFilled(V(lo + sink), V(hi + sink), Col(down ? Shade(color, 0.9f) : color), rounding);
    // The gloss covers 45 % of the height but at most 30 scaled pixels, so a tall button gets a
    // band at its top and not a half-white face.
    const float gloss = std::min((hi.y - lo.y) * 0.45f, 30.0f * item.scale);
    list.AddRectFilled(V(lo + sink + glm::vec2(rounding * 0.35f, edge * 0.5f)),
                       V(glm::vec2(hi.x - rounding * 0.35f, lo.y + gloss) + sink),
                       Col({1.0f, 1.0f, 1.0f, 0.16f * color.w}), rounding * 0.8f, ImDrawFlags_RoundCornersTop);
    return;
  }
  // Only nearly opaque panels cast a shadow: under a see-through one it would darken the panel
  // itself.
  if (!fullScreen && color.w > 0.9f && rounding > 0.0f)
    list.AddRectFilled(V(lo + glm::vec2(0.0f, 5.0f * item.scale)), V(hi + glm::vec2(0.0f, 5.0f * item.scale)),
                       Col({0.1f, 0.1f, 0.3f, 0.15f}), rounding);
  list.AddRectFilled(V(lo), V(hi), Col(color), rounding);
}

void UiDrawer::DrawSlider(const engine::UiItem& item, ImDrawList& list) const {
  const glm::vec2 lo = item.bounds.min, hi = item.bounds.max;
  const glm::vec2 size = hi - lo;
  const float alpha = item.color.w;
  if (size.x <= 0.0f || size.y <= 0.0f || alpha <= 0.0f) return;
  const float rounding = size.y * 0.5f;
  list.AddRectFilled(V(lo), V(hi), Col({0.1f, 0.1f, 0.3f, 0.28f * alpha}), rounding);
  // A slider 200 by 40 gets an inset of 5.6, which leaves a bar 28.8 high and up to 188.8 long.
  const float inset = std::max(2.0f, size.y * 0.14f);
  const glm::vec2 flo = lo + glm::vec2(inset);
  const glm::vec2 fhi = hi - glm::vec2(inset);
  if (item.sliderFill <= 0.0f || fhi.x <= flo.x) return;
  // The bar is never shorter than it is high, so that its round ends keep their shape: 2 % of
  // 188.8 is only 3.8, and 28.8 is drawn instead.
  const float width = std::max((fhi.x - flo.x) * item.sliderFill, fhi.y - flo.y);
  // The limit at fhi.x holds the bar inside its track when the fill is above 1 or the slider is
  // narrower than it is high.
  list.AddRectFilled(V(flo), ImVec2(std::min(fhi.x, flo.x + width), fhi.y), Col(item.color), (fhi.y - flo.y) * 0.5f);
  list.AddRectFilled(V(flo + glm::vec2(rounding * 0.3f, 1.0f)),
                     ImVec2(std::min(fhi.x, flo.x + width) - rounding * 0.3f, flo.y + (fhi.y - flo.y) * 0.4f),
                     Col({1.0f, 1.0f, 1.0f, 0.25f * alpha}), (fhi.y - flo.y) * 0.25f);
}

void UiDrawer::DrawLabel(const engine::UiItem& item, ImDrawList& list) const {
  const engine::Label& label = *item.label;
  // Chosen by the size asked for, before any shrinking, so measuring and drawing below use the
  // same font.
  ImFont* font = FontFor(item.fontSize);
  if (!font || item.fontSize < 1.0f || item.color.w <= 0.0f) return;
  const std::string& text = label.text;
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  const bool world = item.kind == engine::UiItemKind::WorldLabel;
  const glm::vec2 lo = item.bounds.min, hi = item.bounds.max;
  // World labels have no width limit: they break only at newlines and are not shrunk.
  const float width = world ? FLT_MAX : std::max(1.0f, hi.x - lo.x);
  const float height = std::max(1.0f, hi.y - lo.y);

  // Shrink until the wrapped text fits the rectangle (down to half the size).
  float px = item.fontSize;
  ImVec2 measured = font->CalcTextSizeA(px, FLT_MAX, world ? 0.0f : width, begin, end);
  // At most six steps of 0.88, so 50 pixels can go down to about 23. Text that is still too large
  // is drawn anyway and cut by the item's clip.
  for (int i = 0; i < 6 && !world && (measured.x > width + 0.5f || measured.y > height * 1.15f); ++i) {
    px *= 0.88f;
    measured = font->CalcTextSizeA(px, FLT_MAX, width, begin, end);
  }

  // Break into lines to align each one.
  struct Line {
    const char* b;
    const char* e;
    float w;
  };
  std::vector<Line> lines;
  // The wrapping call takes a scale relative to the font's own size, while measuring and drawing
  // take pixels, so both forms of the size are kept.
  const float scale = px / font->FontSize;
  for (const char* s = begin; s < end;) {
    const char* nl = s;
    while (nl < end && *nl != '\n') ++nl;
    const char* lineEnd = world ? nl : font->CalcWordWrapPositionA(scale, s, nl, width);
    // Keeps the loop moving: if not even one character fits, one is taken anyway. On an empty line
    // nl equals s, so the line stays empty and the newline is skipped below.
    if (lineEnd == s) lineEnd = std::min(nl, s + 1);
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, s, lineEnd).x;
    lines.push_back({s, lineEnd, w});
    s = lineEnd;
    while (s < end && *s == ' ') ++s;
    // Spaces at a break are dropped so that the next line is not indented, but only one newline is
    // taken: "a\n\nb" gives three lines, the middle one blank.
    if (s < end && *s == '\n') ++s;
  }
  const float lineHeight = px * 1.05f;
  const float total = lineHeight * static_cast<float>(lines.size());
  const glm::vec2 center = (lo + hi) * 0.5f;
  // The block is centred on the rectangle: two lines at 40 pixels are 42 each, so the first starts
  // 42 above the middle.
  float y = center.y - total * 0.5f;

  const glm::vec4 c = item.color;
  const bool light = Luminance(c) > 0.6f;
  // World texts and light texts get a dark outline: they sit over busy or bright scenes.
  const float outline = (world || light) ? std::max(1.2f, px * (px >= 40.0f ? 0.06f : 0.045f)) : 0.0f;
  const float drop = std::max(1.0f, px * 0.06f);
  for (const Line& line : lines) {
    float x = lo.x;
    if (world || label.alignment == engine::TextAlign::Center)
      x = center.x - line.w * 0.5f;
    else if (label.alignment == engine::TextAlign::Right)
      x = hi.x - line.w;
    // Whole pixels keep the glyphs sharp. Only the drawn position is rounded, not y, so the error
    // doesn't add up from line to line.
    const ImVec2 p(std::round(x), std::round(y));
    // A fading text loses its outline first, and quickly: dark copies under a half-clear
    // fill would turn a yellow text brown.
    const float edge = std::clamp((c.w - 0.85f) / 0.15f, 0.0f, 1.0f);
    // An alpha of 0.94 leaves the outline at 0.6 of its strength and 0.85 removes it. Light text
    // then falls back to the plain shadow below, while dark world text is left with its fill
    // alone.
    if (outline > 0.0f && edge > 0.0f) {
      list.AddText(font, px, ImVec2(p.x, p.y + outline + drop), Col({0.1f, 0.05f, 0.25f, 0.35f * c.w * edge}), line.b,
                   line.e);
      // Four diagonal copies make the outline: each one is a whole text's worth of blended
      // pixels, the interface's largest cost on a software rasteriser, and at a glyph's
      // thickness the four corners leave no gap along the strokes.
      const ImU32 oc = Col({0.22f, 0.12f, 0.38f, 0.8f * c.w * edge});
      // Each copy moves along both axes, so it travels further than d: an outline of 2.4 gives d =
      // 2.04 and a diagonal shift of about 2.9.
      const float d = outline * 0.85f;
      for (const ImVec2 o : {ImVec2(-d, -d), ImVec2(d, -d), ImVec2(d, d), ImVec2(-d, d)})
        list.AddText(font, px, ImVec2(p.x + o.x, p.y + o.y), oc, line.b, line.e);
    } else if (light) {
      // Light text gets a soft drop shadow to stay readable on bright panels.
      list.AddText(font, px, ImVec2(p.x, p.y + drop), Col({0.1f, 0.1f, 0.3f, 0.35f * c.w}), line.b, line.e);
    }
    // The fill comes last, on top of the outline and shadow copies.
    list.AddText(font, px, p, Col(c), line.b, line.e);
    y += lineHeight;
  }
}

void UiDrawer::DrawJoystick(const engine::FloatingJoystick& joystick, ImDrawList& list) const {
  // The stick has no resting picture: between drags nothing is drawn.
  if (!joystick.IsDragging()) return;
  const float r = joystick.ScreenRadius();
  const glm::vec2 base = joystick.BasePosition();
  list.AddCircleFilled(V(base), r, Col({1.0f, 1.0f, 1.0f, 0.22f}), 48);
  list.AddCircle(V(base), r, Col({1.0f, 1.0f, 1.0f, 0.6f}), 48, std::max(2.0f, r * 0.04f));
  // The knob's shadow must come before the knob, which covers all but its lower rim. With a radius
  // of 100 the knob's is 42, the shadow lies 5 lower and the base's ring is 4 thick.
  list.AddCircleFilled(V(joystick.KnobPosition() + glm::vec2(0.0f, r * 0.05f)), r * 0.42f,
                       Col({0.1f, 0.1f, 0.3f, 0.2f}), 32);
  list.AddCircleFilled(V(joystick.KnobPosition()), r * 0.42f, Col({1.0f, 1.0f, 1.0f, 0.9f}), 32);
}

}  // namespace app
