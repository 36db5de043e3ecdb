#include "hole/food/CollectableModel.h"

// Out of line so that the class's vtable is emitted here only.
CollectableModel::~CollectableModel() = default;
