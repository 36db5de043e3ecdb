#pragma once
// A banner: a strip of a fixed size at the top or bottom of the screen.
#include <string>

#include "engine/services/ads/AdEvents.h"

namespace engine {

class BannerView : public AdEvents {
 public:
  /// Loads a banner for the ad unit; ends in OnAdLoaded or OnAdFailedToLoad.
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the strip; a banner shown before it loaded appears once it has.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Loaded, shown and not destroyed.
  virtual bool IsVisible() const = 0;
  /// Removes the banner for good.
  virtual void Destroy() = 0;

  virtual AdSize Size() const = 0;
  virtual BannerPosition Position() const = 0;
};

}  // namespace engine
