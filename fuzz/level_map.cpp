// The level map (assets/map/level_map.json) over any bytes.
#include "fuzz/support/FuzzInput.h"
#include "meta/map/LevelMapAsset.h"

// The path goes to both Load and ExpectNamed, because a failure message must contain that same
// path to pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("level_map.json", data, size);
  LevelMapAsset map;
  fuzz::ExpectNamed(LevelMapAsset::Load(path, map), path, fuzz::Bytes(data, size));
  return 0;
}
