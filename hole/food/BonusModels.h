#pragma once
// The food models the finishing scene drops: one template per kind in a catalog.
#include "hole/food/CollectableData.h"

namespace finishing {

/// Fills every kind's BonusGameModel: the kind's parts and collider on a dynamic body, a
/// CollectableModel, tagged for the insurance collider. The templates copy what they need,
/// so they stay valid after the catalog is gone.
void AddBonusGameModels(CollectableCatalog& catalog);

/// The bonus model of one kind.
engine::Template MakeBonusGameModel(const CollectableData& kind);

}  // namespace finishing
