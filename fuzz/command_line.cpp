// The command line of build/vimmo over any bytes: the input is split into arguments at each
// NUL byte. An accepted --ads value goes on through the simulated network's overrides, as a
// run applies it.
#include <string>
#include <vector>

#include "app/cli/Options.h"
#include "engine/services/ads/SimulatedAdConfig.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"vimmo"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(current);
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  app::Options options;
  const engine::Status st = app::ParseOptions(static_cast<int>(args.size()), argv.data(), options);
  fuzz::ExpectMessage(st, fuzz::Bytes(data, size));
  if (st.ok() && !options.ads.empty()) {
    engine::SimulatedAdConfig config;
    fuzz::ExpectNamed(engine::ApplySimulatedAdOverrides(options.ads, config), "ads settings", fuzz::Bytes(data, size));
  }
  return 0;
}
