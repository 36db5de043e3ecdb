// The food kinds (assets/food/kinds.json) over any bytes.
#include "fuzz/support/FuzzInput.h"
#include "hole/food/CollectableData.h"

// The catalog is new for each input, so kinds accepted from one input cannot affect how the next
// one loads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("kinds.json", data, size);
  CollectableCatalog catalog;
  fuzz::ExpectNamed(CollectableCatalog::Load(path, catalog), path, fuzz::Bytes(data, size));
  return 0;
}
