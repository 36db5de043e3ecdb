// The simulated ad network's settings (assets/ads/simulated_network.json) over any bytes.
#include "engine/services/ads/SimulatedAdConfig.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("simulated_network.json", data, size);
  engine::SimulatedAdConfig config;
  fuzz::ExpectNamed(engine::LoadSimulatedAdConfig(path, config), path, fuzz::Bytes(data, size));
  return 0;
}
