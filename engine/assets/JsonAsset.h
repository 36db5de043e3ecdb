#pragma once
// Reading JSON assets with errors that name the file and the field.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace engine {

/// Parses a JSON file; the error names the file and the parse position.
Status ReadJsonFile(const std::string& path, nlohmann::json& out);

/// Field readers for one asset: each names the file and the field in its error.
class JsonFields {
 public:
  JsonFields(std::string file, const nlohmann::json& object, std::string context = {})
      : _file(std::move(file)), _object(object), _context(std::move(context)) {}

  Status String(const char* field, std::string& out, bool required = true) const;
  Status Int(const char* field, int& out, bool required = true) const;
  Status Float(const char* field, float& out, bool required = true) const;
  Status Bool(const char* field, bool& out, bool required = true) const;
  /// The field must exist and be an array or object (returned through out).
  Status Node(const char* field, const nlohmann::json*& out, bool required = true) const;
  Status Fail(const char* field, const std::string& what) const;
  /// Ok when value is a finite number within [min, max]; else an error naming the field,
  /// the range and the value (`unit` words it: "coins", "seconds").
  Status InRange(const char* field, double value, double min, double max, const char* unit = "") const;

  const std::string& File() const { return _file; }

 private:
  std::string _file;
  const nlohmann::json& _object;
  std::string _context;
};

}  // namespace engine
