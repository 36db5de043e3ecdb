/*
 * Reads a level layout from JSON and checks it while reading. Load goes from the plain fields to
 * the ground, then the items and the optional activator boxes, because the hole start and the
 * items are tested against the ground size. The first failure ends the load with an error naming
 * the place. Everything is gathered in a local layout that replaces the caller's only at the end.
 * TotalReward later sums the rewards of the loaded items.
 */
#include "hole/food/LevelLayout.h"

#include <cmath>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/JsonVectors.h"

namespace {

// The edge itself counts as ground: with a size of 40, x = 20 passes and 20.1 does not. The y of
// each vec2 is the world's z.
bool OnGround(const glm::vec2& xz, const glm::vec2& groundSize) {
  return std::abs(xz.x) <= groundSize.x * 0.5f && std::abs(xz.y) <= groundSize.y * 0.5f;
}

engine::Status ReadItem(const std::string& path, std::size_t index, const nlohmann::json& j,
                        const CollectableCatalog& catalog, const glm::vec2& groundSize, LevelItem& out) {
  const std::string context = "item " + std::to_string(index);
  if (!j.is_object()) return engine::Status::Fail(path + ": " + context + ": must be an object");
  engine::JsonFields f(path, j, context);
  LevelItem item;
  std::string typeName;
  if (auto st = f.String("type", typeName); !st) return st;
  const auto type = CollectableTypeFromName(typeName);
  if (!type) return f.Fail("type", "names no food kind: " + engine::QuoteForMessage(typeName, "\""));
  // A valid kind name is not enough: without a catalog entry the item would have no data to build
  // or reward it from.
  if (!catalog.Find(*type))
    return f.Fail("type", "names a kind the food catalog lacks: " + engine::QuoteForMessage(typeName, "\""));
  item.Type = *type;
  // The braced list runs all three reads before the loop looks at any result; the loop then
  // returns the first failure in list order.
  for (auto st : {ReadVec3(f, j, "position", item.Position), f.Float("rotationY", item.RotationY, false),
                  f.Bool("unstable", item.Unstable, false)})
    if (!st) return st;
  if (!std::isfinite(item.RotationY)) return f.Fail("rotationY", "must be a finite number");
  if (item.Position.y < 0.0f) return f.Fail("position", "lies below the ground (y < 0)");
  if (!OnGround({item.Position.x, item.Position.z}, groundSize)) return f.Fail("position", "lies outside the ground");
  out = item;
  return engine::Status::Ok();
}

}  // namespace

engine::Status LevelLayout::Load(const std::string& path, const CollectableCatalog& catalog, LevelLayout& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": a level layout must be a JSON object");
  engine::JsonFields f(path, j);
  LevelLayout level;
  for (auto st : {f.String("name", level.Name), f.String("theme", level.Theme), f.Float("time", level.Time),
                  ReadVec2(f, j, "holeStart", level.HoleStart)})
    if (!st) return st;
  // NaN would pass the comparison with 0, so finiteness is tested as well.
  if (!std::isfinite(level.Time) || level.Time <= 0.0f) return f.Fail("time", "must be above 0");

  const nlohmann::json* ground = nullptr;
  if (auto st = f.Node("ground", ground); !st) return st;
  if (!ground->is_object()) return f.Fail("ground", "must be an object");
  engine::JsonFields g(path, *ground, "ground");
  for (auto st : {ReadVec2(g, *ground, "size", level.GroundSize, engine::VectorRule::Positive),
                  ReadVec4(g, *ground, "color", level.GroundColor, engine::VectorRule::Unit)})
    if (!st) return st;
  // Must come after the ground has been read, since the default size of 1 would reject most
  // starts.
  if (!OnGround(level.HoleStart, level.GroundSize)) return f.Fail("holeStart", "lies outside the ground");

  const nlohmann::json* items = nullptr;
  if (auto st = f.Node("items", items); !st) return st;
  // A level without food has no collection target to win against.
  if (!items->is_array() || items->empty()) return f.Fail("items", "must be a non-empty list");
  level.Items.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    LevelItem item;
    // One bad item rejects the whole level.
    if (auto st = ReadItem(path, i, (*items)[i], catalog, level.GroundSize, item); !st) return st;
    level.Items.push_back(item);
  }

  // Stays null when the layout has no such list, and the level then simply has no activator boxes.
  const nlohmann::json* activators = nullptr;
  if (auto st = f.Node("unstableActivators", activators, /*required=*/false); !st) return st;
  if (activators) {
    if (!activators->is_array()) return f.Fail("unstableActivators", "must be a list");
    for (std::size_t i = 0; i < activators->size(); ++i) {
      const auto& a = (*activators)[i];
      const std::string context = "unstableActivators " + std::to_string(i);
      if (!a.is_object()) return engine::Status::Fail(path + ": " + context + ": must be an object");
      engine::JsonFields af(path, a, context);
      UnstableActivatorBox box;
      for (auto st :
           {ReadVec3(af, a, "position", box.Position), ReadVec3(af, a, "size", box.Size, engine::VectorRule::Positive)})
        if (!st) return st;
      level.UnstableActivators.push_back(box);
    }
  }

  // The only write to the caller's layout, made after every check has passed.
  out = std::move(level);
  return engine::Status::Ok();
}

float LevelLayout::TotalReward(const CollectableCatalog& catalog) const {
  // Added up in double: a float sum of many items loses the small ones.
  double total = 0.0;
  // An item whose kind this catalog lacks adds nothing. Load rules that out for the catalog it was
  // given, so pass the same one here.
  for (const LevelItem& item : Items)
    if (const CollectableData* data = catalog.Find(item.Type)) total += data->RewardAmount;
  return static_cast<float>(total);
}
