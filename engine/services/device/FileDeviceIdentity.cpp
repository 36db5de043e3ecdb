/*
 * Finds the device id in memory first, then in the file, and otherwise makes a new one and stores
 * it. Once an id is cached, later calls neither read the file nor write it.
 */
#include "engine/services/device/FileDeviceIdentity.h"

#include <cctype>
#include <fstream>
#include <random>

#include "engine/services/files/AtomicWrite.h"

namespace engine {

namespace {

bool IsValidId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string MakeId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  while (id.size() < 32) {
    unsigned int bits = device();
    // Each draw gives up to eight digits, lowest four bits first.
    for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4) id.push_back(kHex[bits & 0x0f]);
  }
  return id;
}

}  // namespace

FileDeviceIdentity::FileDeviceIdentity(std::string directory, Log& log)
    : _directory(std::move(directory)), _path(_directory + "/" + kFileName), _log(log) {}

std::string FileDeviceIdentity::DeviceIdentifier() {
  if (!_cached.empty()) return _cached;

  std::string stored;
  bool exists = false;
  if (std::ifstream in(_path); in) {
    exists = true;
    std::getline(in, stored);
  }
  // A missing file leaves `stored` empty, so it fails this check without a warning.
  if (IsValidId(stored)) return _cached = stored;
  if (exists) _log.Warning(_path + ": does not hold a device id (32 lower-case hexadecimal digits); making a new one");

  // Cached before the write, so a failed write still leaves one id for the run.
  _cached = MakeId();
  if (auto st = WriteFileAtomically(_path, _cached + "\n"); !st)
    _log.Warning(st.error() + "; the device id lasts for this run only");
  return _cached;
}

}  // namespace engine
