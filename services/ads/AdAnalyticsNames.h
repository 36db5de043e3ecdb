#pragma once
// The analytics service's own names for ad events: every ad event the game reports is
// (action, ad type, network, placement) from this list.
namespace AdAnalyticsNames {

inline constexpr const char* kNetwork = "admob";

// Actions.
inline constexpr const char* kClicked = "Clicked";
inline constexpr const char* kShow = "Show";
inline constexpr const char* kFailedShow = "FailedShow";
inline constexpr const char* kRewardReceived = "RewardReceived";
inline constexpr const char* kLoaded = "Loaded";

// Ad types.
inline constexpr const char* kRewardedVideo = "RewardedVideo";
inline constexpr const char* kInterstitial = "Interstitial";
inline constexpr const char* kBanner = "Banner";

// Placements of the full-screen ads' own events and of the three banner events.
inline constexpr const char* kGameplayPlacement = "Gameplay";
inline constexpr const char* kBannerShownPlacement = "1";
inline constexpr const char* kBannerFailedPlacement = "2";
inline constexpr const char* kBannerClickedPlacement = "3";

}  // namespace AdAnalyticsNames
