#pragma once
// The persistent key-value store of preferences: 32-bit integers, 32-bit floats and
// strings by string key. Values are read when asked and written at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

enum class PrefType { Int, Float, String };

const char* ToString(PrefType type);

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefWrite {
  std::string key;
  PrefType type;
  PrefValue value;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  /// A value stored under the key with another type reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const { return Read(key).has_value(); }
  void DeleteKey(std::string_view key) { Erase(key); }
  void DeleteAll() { EraseAll(); }
  /// A checkpoint: every write is already durable, this makes the file compact and whole.
  void Flush() { Checkpoint(); }

  /// Raised after every write.
  Event<const PrefWrite&> OnWrite;

 protected:
  virtual std::optional<PrefValue> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, const PrefValue& value) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  virtual void Checkpoint() = 0;

 private:
  void Store(std::string_view key, PrefValue value);
};

}  // namespace engine
