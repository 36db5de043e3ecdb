// The fortune wheel (assets/wheel/fortune_wheel.json) over any bytes.
#include "fuzz/support/FuzzInput.h"
#include "meta/wheel/FortuneWheelData.h"

// WriteInput replaces the previous input's file, so Load sees these bytes alone, and a failure
// must name the path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("fortune_wheel.json", data, size);
  FortuneWheelData wheel;
  fuzz::ExpectNamed(FortuneWheelData::Load(path, wheel), path, fuzz::Bytes(data, size));
  return 0;
}
