// The skin shop (assets/skins/skins.json) over any bytes, with the game's default skins.
#include <cstdio>
#include <cstdlib>

#include "flow/progression/GameData.h"
#include "fuzz/support/FuzzInput.h"
#include "meta/skins/SkinCatalog.h"

namespace {

// Loaded on the first call and kept in a static for later inputs. A failure here aborts, since it
// concerns the game's own data file and not the fuzzed bytes.
const Taloro::Components::Progression::GameData& Game() {
  static const Taloro::Components::Progression::GameData gameData = [] {
    Taloro::Components::Progression::GameData g;
    if (auto st = Taloro::Components::Progression::GameData::Load(fuzz::AssetsDir() + "/game_data.json", g); !st) {
      std::fprintf(stderr, "fuzz: %s\n", st.error().c_str());
      std::abort();
    }
    return g;
  }();
  return gameData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& game = Game();
  const std::string path = fuzz::WriteInput("skins.json", data, size);
  SkinCatalog skins;
  // The default skin and pet IDs come from the real game data, so only the shop file varies
  // between inputs.
  fuzz::ExpectNamed(SkinCatalog::Load(path, game.DefaultSkinID(), game.DefaultPetID(), skins), path,
                    fuzz::Bytes(data, size));
  return 0;
}
