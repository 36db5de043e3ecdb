/*
 * Fills one row of the interface from a food kind and an amount, looking up the icon's sprite name
 * by kind; SetData can be called again on the same row, and an unset widget is skipped while the
 * other still updates.
 */
#include "finishing/coins/CollectableDisplay.h"

void CollectableDisplay::SetData(CollectableType fruitType, std::int32_t count) {
  if (_image) _image->sprite = ChooseIcon(fruitType);
  if (_countText) _countText->SetText(std::to_string(count));
}

std::string CollectableDisplay::ChooseIcon(CollectableType type) const {
  switch (type) {
    case CollectableType::Apple: return _appleIcon;
    case CollectableType::Cherry: return _cherryIcon;
    case CollectableType::Banana: return _bananaIcon;
    case CollectableType::Watermallon: return _watermallonIcon;
    case CollectableType::Coconut: return _coconutIcon;
    case CollectableType::Lemon: return _lemonIcon;
    case CollectableType::Pineapple: return _pineappleIcon;
    case CollectableType::Orange: return _orangeIcon;
    default: return {};
  }
}
