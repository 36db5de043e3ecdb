// The game data file (assets/game_data.json) over any bytes.
#include "flow/progression/GameData.h"
#include "fuzz/support/FuzzInput.h"

// Load may accept or refuse the bytes; the run aborts only if a refusal leaves out the path or
// quotes too much input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("game_data.json", data, size);
  Taloro::Components::Progression::GameData gameData;
  fuzz::ExpectNamed(Taloro::Components::Progression::GameData::Load(path, gameData), path, fuzz::Bytes(data, size));
  return 0;
}
