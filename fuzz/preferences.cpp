// The preference file (preferences.sqlite in the data folder) over any bytes: opened as the
// game opens it, then read and written through the store.
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("preferences.sqlite", data, size);
  engine::Log log;
  const auto store = engine::SqlitePreferenceStore::Open(path, log);
  store->GetInt("LUL", 1);
  store->GetFloat("MusicVolume", 1.0f);
  store->GetString("SelectedSkin");
  store->GetIntInRange("Upgrade_size", 1, 1, 20, log);
  store->SetInt("LUL", 2);
  store->SetString("SelectedSkin", "hole_default");
  store->DeleteKey("Coins");
  store->Flush();
  return 0;
}
