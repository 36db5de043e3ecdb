#pragma once
// Puts the level map into a scene under a canvas: the scroll view with the root of the
// blocks, the reward popup opener and the LevelMap itself, wired to the authored content.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "flow/progression/GameData.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/map/LevelMap.h"
#include "meta/map/LevelMapAsset.h"

/// Block templates come from the asset's slot counts; every block is segmentHeight pixels.
LevelMap& MakeLevelMap(engine::World& world, engine::Object& canvas, const LevelMapAsset& content,
                       const Taloro::Components::Progression::GameData& gameData,
                       Taloro::CurrencySystem::CurrencySystem& currency, float segmentHeight = 1800.0f);
