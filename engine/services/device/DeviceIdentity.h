#pragma once
// The per-device identifier the advertising code reports (hashed) to the ad network.
#include <string>

namespace engine {

class DeviceIdentity {
 public:
  virtual ~DeviceIdentity() = default;
  /// A string that stays the same for this device across runs of the app.
  virtual std::string DeviceIdentifier() = 0;
};

/// An identifier given from outside (headless runs take it from a setting, tests from code).
class FixedDeviceIdentity final : public DeviceIdentity {
 public:
  explicit FixedDeviceIdentity(std::string id) : _id(std::move(id)) {}
  std::string DeviceIdentifier() override { return _id; }

 private:
  std::string _id;
};

}  // namespace engine
