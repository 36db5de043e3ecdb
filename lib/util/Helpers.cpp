/*
 * Works out random picks, percentages, shortened amounts, parsed integers and closest points, and
 * edits transforms and colours that the caller hands in. Nothing is kept between calls: randomness
 * comes from the caller's engine::Random, and the functions given an engine::Log report through
 * it. File-local helpers carry the shared work: GetIntsFromString passes its pieces through
 * ParseInt, Shorten hands amounts from 1000 up to FormatThousands, and both closest-point
 * functions run ClosestFrom. The number and order of the draws matter, since a seeded run repeats
 * only while both stay the same.
 */
#include "lib/util/Helpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"

namespace Taloro {

namespace {

// Segments no longer than this count as a single point, so GetRandomVector3Between does not divide
// by a length near zero.
constexpr float kSegmentEpsilon = 0.00001f;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's text, so it lives no longer than that text; all-blank
// input gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Decimal with an optional sign and surrounding white space; on failure, why.
bool ParseInt(std::string_view piece, int& out, std::string& why) {
  std::string_view digits = Trim(piece);
  // from_chars takes a minus sign but not a plus sign.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // A second sign is refused here, because from_chars would take the minus in "+-5" and return
    // -5.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
      why = "not a decimal integer";
      return false;
    }
  }
  if (digits.empty() || digits == "-") {
    why = "no digits";
    return false;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // Tested before the general failure below, which would otherwise report a number that is too
  // large as no integer at all.
  if (ec == std::errc::result_out_of_range) {
    why = "outside the 32-bit range";
    return false;
  }
  // For "12x" from_chars succeeds but stops at the x, with 12 already in out, so out counts only
  // when true is returned.
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    why = "not a decimal integer";
    return false;
  }
  return true;
}

// One decimal of a float of at least 1, the way the reward labels have always shown it: the
// float's seven significant digits first, then halves away from zero, so 1.05 (1050 coins)
// is "1.1" although the float itself lies just below 1.05.
std::string FormatThousands(float thousands) {
  char buffer[64];
  // Infinity and NaN have no digits to round, so they are printed as text, such as "infK".
  if (!std::isfinite(thousands)) {
    std::snprintf(buffer, sizeof buffer, "%fK", static_cast<double>(thousands));
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(thousands));  // d.dddddde+XX
  std::string digits(1, buffer[0]);
  // Skips the point at index 1, leaving the seven significant digits in a row.
  digits.append(buffer + 2, 6);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // The argument is at least 1, so the exponent is not negative: 1.05 keeps 2 digits, 12.34 keeps
  // 3.
  const std::size_t keep = static_cast<std::size_t>(exponent) + 2;  // integer digits and one decimal
  std::string kept = digits.substr(0, std::min(keep, digits.size()));
  // Amounts with more places than the seven digits are filled up with zeros.
  kept.resize(keep, '0');
  // The first dropped digit decides: 1.05 gives "1050000", keeps "10", and the 5 that follows
  // raises it to "11", hence "1.1K".
  if (keep < digits.size() && digits[keep] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    // Every kept digit was a 9: 9.95 keeps "99", which turns to "00" and then "100", giving
    // "10.0K".
    if (i == 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i - 1];
  }
  return kept.substr(0, kept.size() - 1) + "." + kept.back() + "K";
}

template <class V>
V ClosestFrom(const V& vector, std::span<const V> otherVectors, engine::Log& log) {
  if (otherVectors.empty()) {
    log.Warning("The list of other vectors is empty");
    return V(0.0f);
  }
  // Entry 0 first, then from the last entry down: among equally close entries entry 0 wins,
  // else the highest index.
  std::size_t best = 0;
  float bestDistance = glm::distance(vector, otherVectors[0]);
  // Stopping at 1 keeps the unsigned index from wrapping below zero; a single entry skips the
  // loop.
  for (std::size_t i = otherVectors.size() - 1; i >= 1; --i) {
    const float d = glm::distance(vector, otherVectors[i]);
    // Strictly less, so a tie keeps the earlier find: distances 5, 2, 2 pick index 2, while 2, 2,
    // 2 pick index 0.
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return otherVectors[best];
}

}  // namespace

// ---- Random picks -------------------------------------------------------------------------

bool Helpers::GetRandomBoolean(engine::Random& rng) { return rng.Range(0, 2) == 0; }

// A percent of 0 or less is never true, as the lowest draw is 0.
bool Helpers::GetRandomBoolean(int percent, engine::Random& rng) { return rng.Range(0, 101) < percent; }

glm::vec3 Helpers::GetRandomVector(engine::Random& rng) {
  // Separate statements: the draws must come in x, y, z order.
  const float x = rng.Value() * 360.0f;
  const float y = rng.Value() * 360.0f;
  const float z = rng.Value() * 360.0f;
  return {x, y, z};
}

glm::vec3 Helpers::GetRandomVector(float min, float max, engine::Random& rng) {
  const float x = rng.Range(min, max);
  const float y = rng.Range(min, max);
  const float z = rng.Range(min, max);
  return {x, y, z};
}

glm::vec3 Helpers::GetRandomVector3Between(const glm::vec3& starting, const glm::vec3& target, engine::Random& rng) {
  const glm::vec3 delta = target - starting;
  const float length = glm::length(delta);
  // Drawn even when both points coincide, so the generator advances the same way for any segment.
  const float r = rng.Range(0.0f, length);
  const glm::vec3 direction = length > kSegmentEpsilon ? delta / length : glm::vec3(0.0f);
  // Measured back from target: from (0,0,0) to (10,0,0) a draw of 3 gives (7,0,0). With a zero
  // direction the result is target itself.
  return target - r * direction;
}

// ---- Numbers ------------------------------------------------------------------------------

int Helpers::GetPercent(int value, int percent) {
  // In 64 bits, so large amounts do not wrap before the division.
  const std::int64_t result = static_cast<std::int64_t>(value) * percent / 100;
  // 2,000,000,000 at 150 percent is 3,000,000,000, which comes back as 2,147,483,647.
  return static_cast<int>(
      std::clamp<std::int64_t>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float Helpers::GetPercent(float value, int percent) { return static_cast<float>(percent) * value / 100.0f; }

glm::vec2 Helpers::GetPercent(const glm::vec2& value, int percent) {
  const float p = static_cast<float>(percent);
  return {value.x * p / 100.0f, value.y * p / 100.0f};
}

glm::vec3 Helpers::GetPercent(const glm::vec3& value, int percent) {
  const float p = static_cast<float>(percent);
  return {value.x * p / 100.0f, value.y * p / 100.0f, value.z * p / 100.0f};
}

// Terms count from 1, so n = 1 gives startingNumber; 10 with increment 5 and n = 4 gives 25.
float Helpers::ArithmeticAn(float startingNumber, int n, float increment) {
  return startingNumber + static_cast<float>(n - 1) * increment;
}

// The mean of the two ends times the count: 10 to 25 in 4 terms sums to 70.
float Helpers::ArithmeticSn(float firstNumber, float lastNumber, int n) {
  return (firstNumber + lastNumber) * static_cast<float>(n) * 0.5f;
}

bool Helpers::Contains(std::uint32_t layerMask, int layer) {
  // Shifting by 32 or more is undefined, so the layer is cut to its low five bits: 33 tests bit 1.
  return (layerMask & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
}

std::vector<int> Helpers::GetIntsFromString(std::string_view str, std::string_view separator, engine::Log& log) {
  std::vector<int> result;
  auto read = [&](std::string_view piece) {
    // Only a piece of no length is dropped silently; one of blanks goes on to ParseInt and is
    // logged as having no digits.
    if (piece.empty()) return;
    int value = 0;
    std::string why;
    if (ParseInt(piece, value, why)) {
      result.push_back(value);
      return;
    }
    log.Error("Value in string was not an int.");
    log.Warning("GetIntsFromString: \"" + std::string(piece) + "\" is " + why);
  };
  // An empty separator occurs nowhere: the whole text is one piece.
  if (separator.empty()) {
    read(str);
    return result;
  }
  std::size_t start = 0;
  for (std::size_t at = str.find(separator); at != std::string_view::npos; at = str.find(separator, start)) {
    read(str.substr(start, at - start));
    start = at + separator.size();
  }
  // The text after the last separator, or the whole text if there was none; it is empty when str
  // ends in a separator.
  read(str.substr(start));
  return result;
}

std::string Helpers::Shorten(float value, bool floorDown) {
  char buffer[64];
  // Negative amounts all stay in this branch, so -2500 reads "-2500", and 999.5 rounded up reads
  // "1000" without a K. NaN fails the test and goes to FormatThousands.
  if (value < 1000.0f) {
    double whole = floorDown ? std::floor(value) : std::ceil(value);
    if (whole == 0.0) whole = 0.0;  // ceil(-0.5) is -0, which would print as "-0"
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
  }
  return FormatThousands(value / 1000.0f);
}

// ---- Vectors ------------------------------------------------------------------------------

std::vector<glm::vec3> Helpers::ReplazeAllZ(std::span<const glm::vec3> list, float replacement) {
  std::vector<glm::vec3> result;
  result.reserve(list.size());
  for (const glm::vec3& v : list) result.push_back(ReplaceZ(v, replacement));
  return result;
}

std::vector<glm::vec3> Helpers::FilterVector3ListByDistance(std::span<const glm::vec3> list, float distance) {
  std::vector<glm::vec3> result;
  if (list.size() < 3) return result;
  result.push_back(list[0]);
  // Adding 2 to i avoids an unsigned subtraction. For x values 0, 1, 3, 4, 9 and distance 2, this
  // keeps 0 and 3.
  for (std::size_t i = 1; i + 2 < list.size(); ++i)
    if (glm::distance(list[i], result.back()) > distance) result.push_back(list[i]);
  return result;
}

glm::vec3 Helpers::GetIntersectionPoint(std::span<const glm::vec3> firstList, std::span<const glm::vec3> secondList,
                                        float minDistance, engine::Log& log) {
  log.Info(std::to_string(firstList.size()) + "/" + std::to_string(secondList.size()));
  // The order of firstList decides, not closeness: the search ends at its first point with any
  // partner in range.
  for (const glm::vec3& a : firstList)
    for (const glm::vec3& b : secondList)
      if (glm::distance(a, b) <= minDistance) return a;
  return glm::vec3(0.0f);
}

glm::vec2 Helpers::GetClosestVector2From(const glm::vec2& vector, std::span<const glm::vec2> otherVectors,
                                         engine::Log& log) {
  return ClosestFrom(vector, otherVectors, log);
}

glm::vec3 Helpers::GetClosestVector3From(const glm::vec3& vector, std::span<const glm::vec3> otherVectors,
                                         engine::Log& log) {
  return ClosestFrom(vector, otherVectors, log);
}

glm::vec3 Helpers::RelativeLocalPosition(const engine::Transform* target, const engine::Transform* parent) {
  glm::vec3 sum(0.0f);
  // Adds the offsets as they stand, without applying rotation or scale. If parent is null or not
  // an ancestor, the walk runs to the root.
  for (; target && target != parent; target = target->Parent()) sum += target->LocalPosition();
  return sum;
}

// ---- Scene objects ------------------------------------------------------------------------

void Helpers::Enable(engine::Object& gameObject) { gameObject.SetActive(true); }

void Helpers::Disable(engine::Object& gameObject) { gameObject.SetActive(false); }

void Helpers::LookAtY(engine::Transform& origin, const glm::vec3& target) {
  // Taking origin's own height for the target keeps the line of sight level, so origin does not
  // tilt.
  origin.LookAt(glm::vec3(target.x, origin.Position().y, target.z));
}

void Helpers::LookAtY(engine::Transform& origin, const engine::Transform& target) {
  LookAtY(origin, target.Position());
}

void Helpers::Foreach(engine::Transform& transform, const std::function<void(engine::Transform&)>& action) {
  // A copy, so an action that re-parents a child does not upset the walk.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<engine::Transform*> children = transform.Children();
  for (engine::Transform* child : children) action(*child);
}

void Helpers::DestroyChildren(engine::Transform& transform) {
  // A copy: destroying detaches the children.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<engine::Transform*> children = transform.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::Object& object = (*it)->GetObject();
    object.GetWorld().Destroy(object);
  }
}

void Helpers::ResetTransformation(engine::Transform& transform, bool resetPosition, bool resetRotation,
                                  bool resetScale) {
  // This is the world position, unlike the two local resets below: a child of a displaced parent
  // lands on the world origin, not on its parent.
  if (resetPosition) transform.SetPosition(glm::vec3(0.0f));
  if (resetRotation) transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (resetScale) transform.SetLocalScale(glm::vec3(1.0f));
}

void Helpers::ResetChildTransformations(engine::Transform& transform, bool isRecursive, bool resetPosition,
                                        bool resetRotation, bool resetScale) {
  for (engine::Transform* child : transform.Children()) {
    // The parent goes first because its children move with it; resetting it after them would shift
    // the world positions they were just given.
    ResetTransformation(*child, resetPosition, resetRotation, resetScale);
    if (isRecursive) ResetChildTransformations(*child, true, resetPosition, resetRotation, resetScale);
  }
}

// ---- Sizes and interface elements ---------------------------------------------------------

float Helpers::GetScaledSphereRadius(const engine::SphereCollider& collider) {
  // Mirrored objects have negative scale, so only magnitudes count: (-3, 1, 2) with radius 0.5
  // gives 1.5.
  const glm::vec3 scale = glm::abs(collider.GetTransform().LossyScale());
  const float largest = std::max({scale.x, scale.y, scale.z});
  return std::max(largest * collider.Radius(), 0.01f);
}

void Helpers::Clear(engine::Label& text) { text.SetText(""); }

void Helpers::SetAlpha(engine::MeshRenderer& rend, float alpha) { rend.EditMaterial().color.w = alpha; }

void Helpers::SetAlpha(engine::Image& image, float alpha) { image.color.w = alpha; }

void Helpers::SetAlpha(engine::Label& text, float alpha) { text.color.w = alpha; }

// The argument's type picks the range: 255 is opaque here, 1.0 in the float overload.
void Helpers::SetAlpha(engine::MeshRenderer& rend, std::uint8_t alpha) {
  glm::vec4& c = rend.EditMaterial().color;
  // Truncated, as a colour stored in bytes would be.
  auto step = [](float v) { return std::floor(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
  c = {step(c.x), step(c.y), step(c.z), static_cast<float>(alpha) / 255.0f};
}

}  // namespace Taloro
