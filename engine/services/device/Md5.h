#pragma once
// MD5 digests (OpenSSL on the desktop), for identifiers that must match other platforms' digests.
#include <string>
#include <string_view>

namespace engine {

/// The MD5 digest of the bytes of `data` as 32 lower-case hexadecimal digits, byte order kept.
std::string Md5Hex(std::string_view data);

}  // namespace engine
