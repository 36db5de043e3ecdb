#include "engine/prefs/PreferenceStore.h"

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

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = Read(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Store(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void PreferenceStore::Store(std::string_view key, PrefValue value) {
  Write(key, value);
  PrefWrite w{std::string(key), static_cast<PrefType>(value.index()), std::move(value)};
  OnWrite.Raise(w);
}

}  // namespace engine
