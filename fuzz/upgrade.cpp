// An upgrade (assets/upgrades/Upgrade_*.json) over any bytes.
#include "meta/upgrades/Upgrade.h"
#include "fuzz/support/FuzzInput.h"

// The bytes are stored under one fixed upgrade file name, whatever they contain, and a failed load
// must name that path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("Upgrade_size.json", data, size);
  Taloro::UpgradeSystem::Upgrade upgrade;
  fuzz::ExpectNamed(Taloro::UpgradeSystem::Upgrade::Load(path, upgrade), path, fuzz::Bytes(data, size));
  return 0;
}
