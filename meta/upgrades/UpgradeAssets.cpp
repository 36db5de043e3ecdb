/*
 * Turns a list of upgrade ids into shared, read-only definitions, one JSON file per id. The form
 * without an id list passes the built-in ids to the other one, which does the work and stops at
 * the first failure.
 */
#include "meta/upgrades/UpgradeAssets.h"

#include <utility>

#include "engine/assets/JsonText.h"

namespace Taloro::UpgradeSystem {

engine::Status LoadUpgradeAssets(const std::string& directory, const std::vector<std::string>& ids,
                                 std::vector<std::shared_ptr<const Upgrade>>& out) {
  // Filled apart from `out`, so a failure at the third file does not leave two upgrades behind in
  // it.
  std::vector<std::shared_ptr<const Upgrade>> loaded;
  for (const std::string& id : ids) {
    const std::string path = directory + "/" + id + ".json";
    auto upgrade = std::make_shared<Upgrade>();
    if (auto st = Upgrade::Load(path, *upgrade); !st) return st;
    if (upgrade->UpgradeID != id)
      return engine::Status::Fail(path + ": field \"UpgradeID\" is " +
                                  engine::QuoteForMessage(upgrade->UpgradeID, "\"") + ", but the file is for \"" + id +
                                  "\"");
    loaded.push_back(std::move(upgrade));
  }
  out = std::move(loaded);
  return engine::Status::Ok();
}

engine::Status LoadUpgradeAssets(const std::string& directory, std::vector<std::shared_ptr<const Upgrade>>& out) {
  return LoadUpgradeAssets(directory, std::vector<std::string>(kUpgradeIDs.begin(), kUpgradeIDs.end()), out);
}

}  // namespace Taloro::UpgradeSystem
