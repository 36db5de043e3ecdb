/*
 * Reads the food kinds from JSON into a vector indexed by CollectableType. Load opens the file and
 * calls ReadKind per entry, which in turn uses ReadPart and ReadCollider; both of these resolve
 * shape names through ReadShape. Each reader fills a local value and hands it over only once its
 * checks pass, and the first failed status travels straight up to the caller. Load then checks for
 * duplicates and gaps before it replaces the catalog's contents, which is what lets Find index by
 * the enum value.
 */
#include "hole/food/CollectableData.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/JsonVectors.h"

namespace {

// Same order as FoodPartShape: a name's index is cast to the enum and back, so a new shape must go
// in the same position in both.
constexpr std::array<const char*, 10> kPartShapeNames = {"box",   "sphere", "cylinder", "capsule",     "cone",
                                                         "torus", "wedge",  "dome",     "rounded_box", "frustum"};
// Same order as FoodColliderShape, for the same reason.
constexpr std::array<const char*, 4> kColliderShapeNames = {"box", "sphere", "cylinder", "capsule"};

// Exact, case-sensitive match; "cylinder" sits at index 2 of the collider names and so gives
// FoodColliderShape::Cylinder.
template <class Shape, std::size_t N>
std::optional<Shape> ShapeFromName(const std::array<const char*, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<Shape>(i);
  return std::nullopt;
}

template <std::size_t N>
std::string OneOf(const std::array<const char*, N>& names) {
  std::string s;
  // No separator before the first name, " or " before the last, commas between: "box", "sphere",
  // "cylinder" or "capsule".
  for (std::size_t i = 0; i < N; ++i)
    s += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + "\"" + names[i] + "\"";
  return s;
}

template <class Shape, std::size_t N>
engine::Status ReadShape(const engine::JsonFields& f, const std::array<const char*, N>& names, Shape& out) {
  std::string name;
  if (auto st = f.String("shape", name); !st) return st;
  const auto shape = ShapeFromName<Shape>(names, name);
  if (!shape) return f.Fail("shape", "must be " + OneOf(names) + ", not " + engine::QuoteForMessage(name, "\""));
  out = *shape;
  return engine::Status::Ok();
}

engine::Status ReadPart(const std::string& path, const std::string& context, const nlohmann::json& j, FoodPart& out) {
  engine::JsonFields f(path, j, context);
  if (!j.is_object()) return engine::Status::Fail(path + ": " + context + ": must be an object");
  FoodPart p;
  if (auto st = ReadShape(f, kPartShapeNames, p.Shape); !st) return st;
  // The braced list runs all four reads, left to right, before the loop looks at any status; the
  // first failure in that order is the one reported.
  for (auto st : {ReadVec3(f, j, "size", p.Size, engine::VectorRule::Positive), ReadVec3(f, j, "offset", p.Offset),
                  ReadVec3(f, j, "rotation", p.Rotation, engine::VectorRule::Any, /*required=*/false),
                  ReadVec4(f, j, "color", p.Color, engine::VectorRule::Unit)})
    if (!st) return st;
  out = p;
  return engine::Status::Ok();
}

engine::Status ReadCollider(const std::string& path, const std::string& context, const nlohmann::json& j,
                            FoodCollider& out) {
  engine::JsonFields f(path, j, context);
  FoodCollider c;
  if (auto st = ReadShape(f, kColliderShapeNames, c.Shape); !st) return st;
  for (auto st : {ReadVec3(f, j, "size", c.Size, engine::VectorRule::Positive), ReadVec3(f, j, "center", c.Center)})
    if (!st) return st;
  // Thinner shapes than this tunnel through the ground or jitter at Bullet's collision margin.
  for (int i = 0; i < 3; ++i)
    if (c.Size[i] < CollectableCatalog::kMinColliderExtent) return f.Fail("size", "must be at least 0.1 on every axis");
  out = c;
  return engine::Status::Ok();
}

// The entry's position and type name are built into the context, so errors from its parts and
// collider carry them too.
engine::Status ReadKind(const std::string& path, std::size_t index, const nlohmann::json& j, CollectableData& out) {
  std::string context = "kind " + std::to_string(index);
  if (!j.is_object()) return engine::Status::Fail(path + ": " + context + ": must be an object");
  std::string typeName;
  if (auto st = engine::JsonFields(path, j, context).String("Type", typeName); !st) return st;
  // The type is resolved before the other fields so that their errors can name the kind.
  const auto type = CollectableTypeFromName(typeName);
  if (!type)
    return engine::JsonFields(path, j, context)
        .Fail("Type", "names no food kind: " + engine::QuoteForMessage(typeName, "\""));
  // From here on messages read, for example, "kind 3 (Apple)"; the fields reader is created after
  // this so that it gets the longer text.
  context += " (" + typeName + ")";
  engine::JsonFields f(path, j, context);

  CollectableData d;
  d.Type = *type;
  for (auto st : {f.Float("RewardAmount", d.RewardAmount),
                  ReadVec4(f, j, "ApproxColor", d.ApproxColor, engine::VectorRule::Unit), f.Float("mass", d.Mass)})
    if (!st) return st;
  // The finite test is needed because NaN <= 0 is false and would pass the second test.
  if (!std::isfinite(d.RewardAmount) || d.RewardAmount <= 0.0f) return f.Fail("RewardAmount", "must be above 0");
  // Zero is already refused above, so what passes here is above 0 and at most kMaxReward.
  if (auto st = f.InRange("RewardAmount", d.RewardAmount, 0.0, CollectableCatalog::kMaxReward, "points"); !st)
    return st;
  if (!std::isfinite(d.Mass) || d.Mass <= 0.0f) return f.Fail("mass", "must be above 0");

  const nlohmann::json* parts = nullptr;
  if (auto st = f.Node("parts", parts); !st) return st;
  // The size is checked before the loop, so an oversized list is refused without reading its
  // parts.
  if (!parts->is_array() || parts->empty() || parts->size() > CollectableCatalog::kMaxParts)
    return f.Fail("parts", "must be a list of 1 to " + std::to_string(CollectableCatalog::kMaxParts) + " parts");
  for (std::size_t i = 0; i < parts->size(); ++i) {
    FoodPart part;
    if (auto st = ReadPart(path, context + ": part " + std::to_string(i), (*parts)[i], part); !st) return st;
    d.Parts.push_back(part);
  }

  const nlohmann::json* collider = nullptr;
  if (auto st = f.Node("collider", collider); !st) return st;
  if (!collider->is_object()) return f.Fail("collider", "must be an object");
  if (auto st = ReadCollider(path, context + ": collider", *collider, d.Collider); !st) return st;

  out = std::move(d);
  return engine::Status::Ok();
}

}  // namespace

engine::Status CollectableCatalog::Load(const std::string& path, CollectableCatalog& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  engine::JsonFields top(path, j);
  if (!j.is_object()) return engine::Status::Fail(path + ": the food kinds must be a JSON object");
  const nlohmann::json* kinds = nullptr;
  if (auto st = top.Node("kinds", kinds); !st) return st;
  if (!kinds->is_array()) return top.Fail("kinds", "must be a list");

  // One slot per enum value, so the order of kinds in the file does not matter.
  std::vector<CollectableData> byType(kCollectableTypeCount);
  std::array<int, kCollectableTypeCount> firstIndex;
  firstIndex.fill(-1);
  for (std::size_t i = 0; i < kinds->size(); ++i) {
    CollectableData d;
    if (auto st = ReadKind(path, i, (*kinds)[i], d); !st) return st;
    const auto slot = static_cast<std::size_t>(d.Type);
    // firstIndex holds the file position that filled the slot, or -1. If entries 2 and 7 are both
    // Apple, entry 7 fails and the message points back to kind 2.
    if (firstIndex[slot] >= 0)
      return engine::Status::Fail(path + ": kind " + std::to_string(i) + " (" + ToString(d.Type) +
                                  "): field \"Type\" repeats kind " + std::to_string(firstIndex[slot]));
    firstIndex[slot] = static_cast<int>(i);
    byType[slot] = std::move(d);
  }
  // Gathers the names of all absent kinds, so one failed load lists every gap instead of just the
  // first.
  std::string missing;
  for (int t = 0; t < kCollectableTypeCount; ++t)
    if (firstIndex[static_cast<std::size_t>(t)] < 0)
      missing += std::string(missing.empty() ? "" : ", ") + ToString(static_cast<CollectableType>(t));
  if (!missing.empty()) return engine::Status::Fail(path + ": kinds missing: " + missing);

  // Reached only with every slot filled. The old vector is replaced, so pointers that Find gave
  // out before a reload must not be kept.
  out._kinds = std::move(byType);
  return engine::Status::Ok();
}

const CollectableData* CollectableCatalog::Find(CollectableType type) const {
  // Negative values are refused before the cast to an unsigned index; with an empty catalog the
  // size is 0, so every type gives nullptr.
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || static_cast<std::size_t>(index) >= _kinds.size()) return nullptr;
  return &_kinds[static_cast<std::size_t>(index)];
}

CollectableData* CollectableCatalog::Find(CollectableType type) {
  // Shares the const lookup; casting const away is valid because this overload runs on a non-const
  // catalog, whose elements are not const.
  return const_cast<CollectableData*>(std::as_const(*this).Find(type));
}

const char* ToString(FoodPartShape shape) {
  // The enum's underlying type is unsigned, so the upper bound is the only test needed.
  const auto i = static_cast<std::size_t>(shape);
  return i < kPartShapeNames.size() ? kPartShapeNames[i] : "(unknown)";
}

const char* ToString(FoodColliderShape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kColliderShapeNames.size() ? kColliderShapeNames[i] : "(unknown)";
}
