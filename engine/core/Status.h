#pragma once
// Outcome of a fallible operation on data or input: ok, or an error message that says
// which file and what is wrong. Programmer errors are assertions instead.
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !_failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return _message; }

 private:
  Status() = default;
  explicit Status(std::string message) : _failed(true), _message(std::move(message)) {}
  bool _failed = false;
  std::string _message;
};

}  // namespace engine
