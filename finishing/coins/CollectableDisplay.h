#pragma once
// One row of the interface: a food kind's icon and a count.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "hole/food/CollectableType.h"

class CollectableDisplay : public engine::Component {
 public:
  void SetData(CollectableType fruitType, std::int32_t count);
  /// The sprite name for the kind; empty (no sprite) for kinds without an icon.
  std::string ChooseIcon(CollectableType type) const;

  // Editor data: sprite names.
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Label> _countText;
  std::string _appleIcon;
  std::string _cherryIcon;
  std::string _bananaIcon;
  std::string _watermallonIcon;
  std::string _coconutIcon;
  std::string _lemonIcon;
  std::string _pineappleIcon;
  std::string _orangeIcon;
};
