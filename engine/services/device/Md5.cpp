#include "engine/services/device/Md5.h"

#ifdef __EMSCRIPTEN__
// The browser build has no OpenSSL.
#include "engine/services/device/PortableMd5.h"

namespace engine {

std::string Md5Hex(std::string_view data) { return PortableMd5Hex(data); }

}  // namespace engine
#else
#include <cassert>
#include <memory>

#include <openssl/evp.h>

namespace engine {

std::string Md5Hex(std::string_view data) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx.get(), data.data(), data.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx.get(), digest, &length) == 1;
  // Only an out-of-memory or a crypto library without MD5 gets here; neither is a data error.
  assert(ok && length == 16);
  if (!ok) return std::string(32, '0');

  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0f]);
  }
  return out;
}

}  // namespace engine
#endif
