/*
 * Reads the map's JSON into a local asset and hands it over only once the whole file has passed,
 * so the first failed check ends the load with the caller's object untouched. LoadEntry reads the
 * entries one at a time in array order, which is also their slot order. The block count is checked
 * last because it depends on both the entries and the block size.
 */
#include "meta/map/LevelMapAsset.h"

#include <utility>

#include "engine/assets/JsonAsset.h"

int LevelMapAsset::SegmentCount() const {
  // Load refuses such a size, but the public field can also be set directly, and 0 would divide by
  // zero below.
  if (ItemsPerSegment <= 0) return 0;
  const int n = static_cast<int>(Entries.size());
  // Integer division rounded up: 25 entries at 10 per block give (25 + 9) / 10 = 3.
  return (n + ItemsPerSegment - 1) / ItemsPerSegment;
}

namespace {

engine::Status LoadEntry(const std::string& path, const nlohmann::json& node, int index, LevelMapData& out) {
  const std::string context = "Entries[" + std::to_string(index) + "]";
  if (!node.is_object()) return engine::Status::Fail(path + ": " + context + " must be a JSON object");
  engine::JsonFields f(path, node, context);
  LevelMapData e;
  // All the fields are read before the first status is tested; when several fail, the one listed
  // first is reported.
  for (auto st : {f.Int("LevelIndex", e.LevelIndex), f.Int("GoldReward", e.GoldReward), f.Int("GemReward", e.GemReward),
                  f.String("StringReward", e.StringReward, /*required=*/false)})
    if (!st) return st;
  if (e.LevelIndex < 1) return f.Fail("LevelIndex", "must be a level number, 1 or more");
  // A negative reward would take currency from the player for winning.
  if (auto st = f.InRange("GoldReward", e.GoldReward, 0, kMaxMapReward, "coins"); !st) return st;
  if (auto st = f.InRange("GemReward", e.GemReward, 0, kMaxMapReward, "gems"); !st) return st;
  // Written only after every check, so a refused entry never reaches the caller.
  out = std::move(e);
  return engine::Status::Ok();
}

}  // namespace

engine::Status LevelMapAsset::Load(const std::string& path, LevelMapAsset& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": a level map must be a JSON object");
  engine::JsonFields f(path, j);
  LevelMapAsset a;
  if (auto st = f.Int("ItemsPerSegment", a.ItemsPerSegment); !st) return st;
  if (a.ItemsPerSegment < 1) return f.Fail("ItemsPerSegment", "must be 1 or more");

  const nlohmann::json* segments = nullptr;
  if (auto st = f.Node("SegmentSlots", segments); !st) return st;
  if (!segments->is_array()) return f.Fail("SegmentSlots", "must be an array of slot counts");
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const auto& s = (*segments)[i];
    // The type test comes first so that get runs only on integers, and the range is tested as long
    // long before the value is narrowed to int below.
    if (!s.is_number_integer() || s.get<long long>() < 0 || s.get<long long>() > 1000)
      return f.Fail("SegmentSlots", "entry " + std::to_string(i) + " must be a slot count from 0 to 1000");
    a.SegmentSlots.push_back(s.get<int>());
  }

  const nlohmann::json* entries = nullptr;
  if (auto st = f.Node("Entries", entries); !st) return st;
  if (!entries->is_array()) return f.Fail("Entries", "must be an array of map entries");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    LevelMapData e;
    if (auto st = LoadEntry(path, (*entries)[i], static_cast<int>(i), e); !st) return st;
    a.Entries.push_back(std::move(e));
  }
  // Needed on its own: with no entries SegmentCount is 0, and the check below would pass.
  if (a.Entries.empty()) return f.Fail("Entries", "must hold at least one entry");
  // Spare counts are accepted: 25 entries at 10 per block load with 3 counts or 5, but not with 2.
  if (static_cast<int>(a.SegmentSlots.size()) < a.SegmentCount())
    return f.Fail("SegmentSlots", "holds " + std::to_string(a.SegmentSlots.size()) + " blocks, but " +
                                      std::to_string(a.Entries.size()) + " entries at " +
                                      std::to_string(a.ItemsPerSegment) + " per block need " +
                                      std::to_string(a.SegmentCount()));
  out = std::move(a);
  return engine::Status::Ok();
}
