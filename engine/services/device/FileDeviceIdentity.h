#pragma once
// Desktop device identifier: 32 hexadecimal digits kept in the file `device-id` of the data
// directory, made once from std::random_device.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/device/DeviceIdentity.h"

namespace engine {

class FileDeviceIdentity final : public DeviceIdentity {
 public:
  static constexpr const char* kFileName = "device-id";

  /// Keeps the file in `directory`; the log (for unreadable or unwritable files) must outlive this.
  FileDeviceIdentity(std::string directory, Log& log);

  /// Reads the file, or makes and stores a new id when it is missing or does not hold one.
  /// When the file cannot be written, the new id still holds for this run.
  std::string DeviceIdentifier() override;

  const std::string& Path() const { return _path; }

 private:
  std::string _directory;
  std::string _path;
  Log& _log;
  std::string _cached;
};

}  // namespace engine
