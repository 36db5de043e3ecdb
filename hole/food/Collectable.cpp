#include "hole/food/Collectable.h"

// Out of line so that the class's vtable is emitted here only.
Collectable::~Collectable() = default;
