#pragma once
// Preferences kept in memory only: for tests and benchmarks.
#include <map>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  /// Acts like a full disk: values are still kept (reads see them) but every write reports
  /// that it was not stored and raises no write event.
  void SetWritesFail(bool fail) { _writesFail = fail; }

 protected:
  std::optional<PrefValue> Read(std::string_view key) const override {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
  }
  bool Write(std::string_view key, const PrefValue& value) override {
    _values.insert_or_assign(std::string(key), value);
    return !_writesFail;
  }
  void Erase(std::string_view key) override {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
  }
  void EraseAll() override { _values.clear(); }
  void Checkpoint() override {}

 private:
  std::map<std::string, PrefValue, std::less<>> _values;
  bool _writesFail = false;
};

}  // namespace engine
