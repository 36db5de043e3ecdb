/*
 * Maps ad types and error codes to fixed names, returned as string literals that the caller must
 * not free.
 */
#include "engine/services/ads/AdTypes.h"

namespace engine {

const char* ToString(AdType type) {
  switch (type) {
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "rewarded";
    case AdType::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new one is left out.
  return "unknown";
}

const char* ToString(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::InternalError: return "InternalError";
    case AdErrorCode::InvalidRequest: return "InvalidRequest";
    case AdErrorCode::NetworkError: return "NetworkError";
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NotReady: return "NotReady";
    case AdErrorCode::AlreadyShown: return "AlreadyShown";
    case AdErrorCode::AnotherAdShowing: return "AnotherAdShowing";
  }
  return "Unknown";
}

}  // namespace engine
