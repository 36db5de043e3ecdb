// A headless input script (--script FILE) over any bytes, read from its file as a run reads it.
#include <vector>

#include "app/headless/Script.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("script.json", data, size);
  std::vector<app::ScriptStep> steps;
  fuzz::ExpectNamed(app::LoadScript(path, steps), path, fuzz::Bytes(data, size));
  return 0;
}
