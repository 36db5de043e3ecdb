#include "engine/assets/JsonAsset.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets/JsonText.h"

namespace engine {

Status ReadJsonFile(const std::string& path, nlohmann::json& out) {
  std::ifstream in(path);
  if (!in) return Status::Fail(path + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJson(ss.str(), path, out);
}

Status JsonFields::Fail(const char* field, const std::string& what) const {
  std::string where = _file + ": ";
  if (!_context.empty()) where += _context + ": ";
  // A field can be a key read from the file (one that is not a field): quoted short.
  return Status::Fail(where + "field " + QuoteForMessage(field, "\"") + " " + what);
}

namespace {
/// A bound or a bad value in a message: whole numbers without decimals, others short.
std::string NumberText(double v) {
  char buffer[48];
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  else
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}
}  // namespace

Status JsonFields::InRange(const char* field, double value, double min, double max, const char* unit) const {
  if (std::isfinite(value) && value >= min && value <= max) return Status::Ok();
  const std::string units = *unit ? std::string(" ") + unit : std::string();
  return Fail(field,
              "must lie within " + NumberText(min) + " and " + NumberText(max) + units + ", not " + NumberText(value));
}

namespace {
const nlohmann::json* Lookup(const nlohmann::json& obj, const char* field) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(field);
  return it == obj.end() ? nullptr : &*it;
}
}  // namespace

Status JsonFields::String(const char* field, std::string& out, bool required) const {
  const auto* v = Lookup(_object, field);
  if (!v) return required ? Fail(field, "is missing") : Status::Ok();
  if (!v->is_string()) return Fail(field, "must be a string");
  out = v->get<std::string>();
  return Status::Ok();
}

Status JsonFields::Int(const char* field, int& out, bool required) const {
  const auto* v = Lookup(_object, field);
  if (!v) return required ? Fail(field, "is missing") : Status::Ok();
  if (!v->is_number_integer()) return Fail(field, "must be a whole number");
  // A whole number above the signed 64-bit range is kept unsigned: read as long long it
  // would wrap to a negative number and pass the range check.
  const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= INT32_MAX
                                            : v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX;
  if (!fits) return Fail(field, "is out of range");
  out = static_cast<int>(v->get<long long>());
  return Status::Ok();
}

Status JsonFields::Float(const char* field, float& out, bool required) const {
  const auto* v = Lookup(_object, field);
  if (!v) return required ? Fail(field, "is missing") : Status::Ok();
  if (!v->is_number()) return Fail(field, "must be a number");
  // A double beyond the float range would turn into infinity.
  const double d = v->get<double>();
  if (!std::isfinite(static_cast<float>(d))) return Fail(field, "is out of range");
  out = static_cast<float>(d);
  return Status::Ok();
}

Status JsonFields::Bool(const char* field, bool& out, bool required) const {
  const auto* v = Lookup(_object, field);
  if (!v) return required ? Fail(field, "is missing") : Status::Ok();
  if (!v->is_boolean()) return Fail(field, "must be true or false");
  out = v->get<bool>();
  return Status::Ok();
}

Status JsonFields::Node(const char* field, const nlohmann::json*& out, bool required) const {
  const auto* v = Lookup(_object, field);
  out = v;
  if (!v) return required ? Fail(field, "is missing") : Status::Ok();
  if (!v->is_array() && !v->is_object()) return Fail(field, "must be a list or an object");
  return Status::Ok();
}

}  // namespace engine
