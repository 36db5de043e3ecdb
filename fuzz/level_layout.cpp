// A level layout (assets/levels/level_N.json) over any bytes, against the game's own food
// kinds and bonus models, as a level scene loads it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/FuzzInput.h"
#include "hole/food/BonusModels.h"
#include "hole/food/CollectableData.h"
#include "hole/food/LevelLayout.h"

namespace {

const CollectableCatalog& GameCatalog() {
  static const CollectableCatalog catalog = [] {
    CollectableCatalog c;
    if (auto st = CollectableCatalog::Load(fuzz::AssetsDir() + "/food/kinds.json", c); !st) {
      std::fprintf(stderr, "fuzz: %s\n", st.error().c_str());
      std::abort();
    }
    finishing::AddBonusGameModels(c);
    return c;
  }();
  return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CollectableCatalog& catalog = GameCatalog();
  const std::string path = fuzz::WriteInput("level_1.json", data, size);
  LevelLayout layout;
  fuzz::ExpectNamed(LevelLayout::Load(path, catalog, layout), path, fuzz::Bytes(data, size));
  return 0;
}
