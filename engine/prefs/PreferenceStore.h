#pragma once
// The persistent key-value store of preferences: 32-bit integers, 32-bit floats and
// strings by string key. Values are read when asked and written at once; a write the store
// could not make durable is still seen by reads and reported as not stored.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

namespace engine {

class Log;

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
  /// The stored integer brought into [min, max]; the stored value stays as it is until the
  /// game writes the key. An out-of-range value is logged once per key, naming it.
  std::int32_t GetIntInRange(std::string_view key, std::int32_t defaultValue, std::int32_t min, std::int32_t max,
                             Log& log) const;

  /// True when the value is stored durably. False when it could not be written (disk full,
  /// file read-only): reads still see it, and the store writes it when it can.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const { return Read(key).has_value(); }
  void DeleteKey(std::string_view key) { Erase(key); }
  void DeleteAll() { EraseAll(); }
  /// A checkpoint: every write is already durable, this makes the file compact and whole.
  void Flush() { Checkpoint(); }

  /// Raised after every write that was stored, when it was stored (a write kept in memory
  /// raises it once it reaches the file).
  Event<const PrefWrite&> OnWrite;

 protected:
  virtual std::optional<PrefValue> Read(std::string_view key) const = 0;
  /// True when the value was stored durably.
  virtual bool Write(std::string_view key, const PrefValue& value) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  virtual void Checkpoint() = 0;

 protected:
  /// Raises OnWrite for a value that has just been stored.
  void Stored(std::string_view key, const PrefValue& value);

 private:
  bool Store(std::string_view key, const PrefValue& value);

  mutable std::set<std::string, std::less<>> _reportedOutOfRange;
};

}  // namespace engine
