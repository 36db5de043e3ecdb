/*
 * Gives typed access to preferences over the storage a subclass supplies. Getters take what Read
 * returns and fall back to the default on a missing key or another type, without converting.
 * Setters go through Store, which raises OnWrite only after Write reports success; a subclass that
 * stores a value later calls Stored itself.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "int";
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto v = Read(key);
  if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto v = Read(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  return defaultValue;
}

std::int32_t PreferenceStore::GetIntInRange(std::string_view key, std::int32_t defaultValue, std::int32_t min,
                                            std::int32_t max, Log& log) const {
  const std::int32_t stored = GetInt(key, defaultValue);
  // std::clamp needs min <= max. With 0...100, a stored 150 returns 100 and 150 stays stored.
  const std::int32_t value = std::clamp(stored, min, max);
  if (value != stored && !_reportedOutOfRange.contains(key)) {
    // Remembered for the life of this object, so a later, different out-of-range value under the
    // same key is not logged.
    _reportedOutOfRange.emplace(key);
    log.Warning("preferences: '" + std::string(key) + "' holds " + std::to_string(stored) + ", outside " +
                std::to_string(min) + "..." + std::to_string(max) + "; using " + std::to_string(value));
  }
  return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = Read(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Store(key, value); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Store(key, value); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Store(key, std::string(value)); }

bool PreferenceStore::Store(std::string_view key, const PrefValue& value) {
  if (!Write(key, value)) return false;
  Stored(key, value);
  return true;
}

void PreferenceStore::Stored(std::string_view key, const PrefValue& value) {
  // The cast relies on PrefType listing its values in the order of PrefValue's alternatives: a
  // float has index 1, which is PrefType::Float.
  PrefWrite w{std::string(key), static_cast<PrefType>(value.index()), value};
  OnWrite.Raise(w);
}

}  // namespace engine
