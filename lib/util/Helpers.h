#pragma once
// Stateless utility functions shared by the whole code base: random picks and shuffles,
// small vector edits, percentages and arithmetic sequences, integer-list parsing,
// closest-point searches and scene-hierarchy chores.
//
// Functions that draw take the world's engine::Random as their last parameter; functions
// that log take the engine::Log as their last parameter.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
class Image;
class Label;
class MeshRenderer;
class Object;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Taloro {

class Helpers {
 public:
  Helpers() = delete;

  // ---- Random picks and shuffles -------------------------------------------------------

  /// The element at an index drawn from 0 to count (excluded). The container must not be empty.
  template <std::ranges::random_access_range C>
  static decltype(auto) GetRandomElement(C& container, engine::Random& rng) {
    const int count = CountOf(container);
    assert(count > 0 && "GetRandomElement needs a non-empty container");
    return std::ranges::begin(container)[rng.Range(0, count)];
  }

  /// The same pick as GetRandomElement, taken out of the list.
  template <class T, class A>
  static T GetRandomElementAndRemove(std::vector<T, A>& list, engine::Random& rng) {
    const int count = CountOf(list);
    assert(count > 0 && "GetRandomElementAndRemove needs a non-empty list");
    const auto it = list.begin() + rng.Range(0, count);
    T value = std::move(*it);
    list.erase(it);
    return value;
  }

  /// A uniform pick among the entries of arrayPool that arrayExclude does not contain; an entry
  /// listed twice in the pool is twice as likely. When every entry is excluded nothing is drawn
  /// and a value-initialised T comes back.
  template <std::ranges::input_range P, std::ranges::input_range E>
  static std::ranges::range_value_t<P> GetRandomUniqueFromLists(const P& arrayPool, const E& arrayExclude,
                                                                engine::Random& rng) {
    auto candidates = DistinctSubtractArrays(arrayPool, arrayExclude);
    if (candidates.empty()) return {};
    return std::move(candidates[static_cast<std::size_t>(rng.Range(0, CountOf(candidates)))]);
  }

  /// The entries of baseList, in order and with their repeats, that listToSubstract does not
  /// contain. Takes any sequences (lists and arrays alike).
  template <std::ranges::input_range B, std::ranges::input_range S>
  static std::vector<std::ranges::range_value_t<B>> DistinctSubtractArrays(const B& baseList,
                                                                           const S& listToSubstract) {
    std::vector<std::ranges::range_value_t<B>> result;
    for (const auto& entry : baseList)
      if (std::find(std::begin(listToSubstract), std::end(listToSubstract), entry) == std::end(listToSubstract))
        result.push_back(entry);
    return result;
  }

  /// Fisher–Yates from the end, in place. Each call runs its own generator, seeded from rng so
  /// seeded runs repeat; fewer than two entries draw nothing, not even the seed.
  template <std::ranges::random_access_range C>
  static void Shuffle(C& container, engine::Random& rng) {
    int n = CountOf(container);
    if (n < 2) return;
    engine::Random own(rng.NextSeed());
    auto first = std::ranges::begin(container);
    while (n > 1) {
      const int k = own.Range(0, n);
      --n;
      std::ranges::iter_swap(first + k, first + n);
    }
  }

  /// True iff an integer drawn from {0, 1} is 0.
  static bool GetRandomBoolean(engine::Random& rng);
  /// True iff an integer drawn from 0 to 100 inclusive is below percent: 100 gives true 100
  /// times in 101; 101 or more always.
  static bool GetRandomBoolean(int percent, engine::Random& rng);
  /// Random Euler angles in degrees: 360 times three unit draws, x first.
  static glm::vec3 GetRandomVector(engine::Random& rng);
  /// Three independent draws from [min, max], x first.
  static glm::vec3 GetRandomVector(float min, float max, engine::Random& rng);
  /// A uniform random point of the segment from starting to target.
  static glm::vec3 GetRandomVector3Between(const glm::vec3& starting, const glm::vec3& target, engine::Random& rng);

  // ---- Numbers -------------------------------------------------------------------------

  /// value × percent ÷ 100, truncated towards zero; results beyond 32 bits saturate.
  static int GetPercent(int value, int percent);
  static float GetPercent(float value, int percent);
  static glm::vec2 GetPercent(const glm::vec2& value, int percent);
  static glm::vec3 GetPercent(const glm::vec3& value, int percent);
  /// The n-th term of the arithmetic sequence.
  static float ArithmeticAn(float startingNumber, int n, float increment);
  /// The sum of n terms from firstNumber to lastNumber.
  static float ArithmeticSn(float firstNumber, float lastNumber, int n);
  /// The sphere's radius in world units: its radius times the largest world-scale component
  /// (by magnitude), never below 0.01.
  static float GetScaledSphereRadius(const engine::SphereCollider& collider);
  /// Whether bit layer (modulo 32) of the mask is set.
  static bool Contains(std::uint32_t layerMask, int layer);
  /// The integers in str between occurrences of separator; empty pieces are dropped and a
  /// piece that is not a decimal 32-bit integer is logged and skipped.
  static std::vector<int> GetIntsFromString(std::string_view str, std::string_view separator, engine::Log& log);
  /// Below 1000 the whole number (floor or ceiling), else thousands with one decimal and "K".
  static std::string Shorten(float value, bool floorDown);

  // ---- Vectors -------------------------------------------------------------------------

  static glm::vec3 ReplaceX(const glm::vec3& origin, float replacement) { return {replacement, origin.y, origin.z}; }
  static glm::vec3 ReplaceY(const glm::vec3& origin, float replacement) { return {origin.x, replacement, origin.z}; }
  static glm::vec3 ReplaceZ(const glm::vec3& origin, float replacement) { return {origin.x, origin.y, replacement}; }
  static std::vector<glm::vec3> ReplazeAllZ(std::span<const glm::vec3> list, float replacement);
  static glm::vec2 SetX(const glm::vec2& vector, float x) { return {x, vector.y}; }
  static glm::vec2 SetY(const glm::vec2& vector, float y) { return {vector.x, y}; }
  static glm::vec2 AddX(const glm::vec2& vector, float x) { return {vector.x + x, vector.y}; }
  static glm::vec2 AddY(const glm::vec2& vector, float y) { return {vector.x, vector.y + y}; }

  /// A thinned copy: from the first to the third-last entry, each one farther than distance
  /// from the last one kept. The last two entries are never taken.
  static std::vector<glm::vec3> FilterVector3ListByDistance(std::span<const glm::vec3> list, float distance);
  /// The first point of firstList that lies within minDistance of a point of secondList, or
  /// the zero vector. Logs the two counts.
  static glm::vec3 GetIntersectionPoint(std::span<const glm::vec3> firstList, std::span<const glm::vec3> secondList,
                                        float minDistance, engine::Log& log);
  /// The closest point; ties go to entry 0, else to the highest index. An empty list logs a
  /// warning and gives the zero vector.
  static glm::vec2 GetClosestVector2From(const glm::vec2& vector, std::span<const glm::vec2> otherVectors,
                                         engine::Log& log);
  static glm::vec3 GetClosestVector3From(const glm::vec3& vector, std::span<const glm::vec3> otherVectors,
                                         engine::Log& log);
  /// The sum of the local positions from target up to (not including) parent.
  static glm::vec3 RelativeLocalPosition(const engine::Transform* target, const engine::Transform* parent);

  // ---- Scene objects -------------------------------------------------------------------

  static void Enable(engine::Object& gameObject);
  static void Disable(engine::Object& gameObject);
  /// Turns origin about the vertical axis only, to face target at origin's own height.
  static void LookAtY(engine::Transform& origin, const glm::vec3& target);
  static void LookAtY(engine::Transform& origin, const engine::Transform& target);
  /// Runs action on each direct child, in order (the children as they were at the call).
  static void Foreach(engine::Transform& transform, const std::function<void(engine::Transform&)>& action);

  template <std::ranges::input_range C, class F>
  static void MyForeach(C&& myContainer, F&& action) {
    for (auto&& element : myContainer) action(element);
  }
  /// As MyForeach, but with breakLoop only the first element is visited.
  template <std::ranges::input_range C, class F>
  static void MyForeach(C&& myContainer, F&& action, bool breakLoop) {
    for (auto&& element : myContainer) {
      action(element);
      if (breakLoop) break;
    }
  }

  // ---- Interface elements --------------------------------------------------------------

  /// Empties a text label. The engine has one kind of text, so this serves plain texts and
  /// text labels alike; it has no input field, as nothing in the game takes typed text.
  static void Clear(engine::Label& text);
  /// Keeps the colour and sets its alpha (0 to 1).
  static void SetAlpha(engine::MeshRenderer& rend, float alpha);
  static void SetAlpha(engine::Image& image, float alpha);
  static void SetAlpha(engine::Label& text, float alpha);
  /// The colour's red, green and blue each cut down to whole 1/255 steps, alpha ÷ 255.
  static void SetAlpha(engine::MeshRenderer& rend, std::uint8_t alpha);

  /// Destroys the objects of all direct children, from the last child to the first.
  static void DestroyChildren(engine::Transform& transform);
  /// On request: world position zero, local rotation identity, local scale one.
  static void ResetTransformation(engine::Transform& transform, bool resetPosition = true, bool resetRotation = true,
                                  bool resetScale = true);
  /// ResetTransformation on each direct child, or with isRecursive on every descendant, each
  /// parent before its children.
  static void ResetChildTransformations(engine::Transform& transform, bool isRecursive, bool resetPosition = true,
                                        bool resetRotation = true, bool resetScale = true);

  /// Logs prefix + the JSON text of the container + suffix.
  template <class C>
  static void LogContents(const C& container, std::string_view prefix, std::string_view suffix, engine::Log& log) {
    std::string line(prefix);
    line += nlohmann::json(container).dump();
    line += suffix;
    log.Info(line);
  }

 private:
  template <class C>
  static int CountOf(const C& container) {
    const auto size = std::ranges::size(container);
    assert(size <= static_cast<std::size_t>(std::numeric_limits<int>::max()));
    return static_cast<int>(size);
  }
};

}  // namespace Taloro
