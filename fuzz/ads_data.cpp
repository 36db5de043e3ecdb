// The ads configuration (assets/ads/ads_data.json) over any bytes.
#include "fuzz/support/FuzzInput.h"
#include "services/ads/AdsManagerData.h"

// A successful load passes, and so does a failure whose message contains the path and quotes the
// input only briefly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("ads_data.json", data, size);
  AdsManagerData ads;
  fuzz::ExpectNamed(AdsManagerData::Load(path, ads), path, fuzz::Bytes(data, size));
  return 0;
}
