/*
 * Marks its owning object on waking to outlive scene loads.
 */
#include "flow/level/PopupsPromoter.h"

#include "engine/scene/World.h"

void PopupsPromoter::Awake() { GetWorld().DontDestroyOnLoad(GetObject()); }
