#pragma once
// MD5 without a crypto library, for builds that have none (the browser); the same digest as
// Md5Hex.
#include <string>
#include <string_view>

namespace engine {

/// The MD5 digest of the bytes of `data` as 32 lower-case hexadecimal digits.
std::string PortableMd5Hex(std::string_view data);

}  // namespace engine
