#pragma once
// Pieces that both the map and the level scenes hold: sound, haptics and settings, the coin
// counter and the coin fly-in.
#include <string>

#include "engine/scene/World.h"
#include "scenes/GameScenes.h"

class CoinAnimationController;
class HapticSystem;
class Settings;
namespace Taloro::Managers::AudioSystem {
class AudioSystem;
}
namespace Taloro::CurrencySystem {
class CurrencySystem;
}

namespace scenes {

struct SoundAndSettings {
  Taloro::Managers::AudioSystem::AudioSystem* audio;
  HapticSystem* haptics;
  Settings* settings;
};

/// The audio system with its two sources, the haptics front, the background music and the
/// settings. The caller initialises the audio and haptics systems (a state machine does).
SoundAndSettings MakeSoundAndSettings(engine::World& world, const GameContent& content);

/// A frame of the reference size pinned to the top of `canvas`: the balances and the fly-in
/// aimed at them sit in frames like it, so the fly-in's reference-size offsets hold on an
/// upright screen too.
engine::Object& MakeTopFrame(engine::World& world, engine::Object& canvas, const std::string& name);

/// The coin and premium balances, shown at the top left of `canvas`.
Taloro::CurrencySystem::CurrencySystem& MakeCurrency(engine::World& world, engine::Object& canvas);

/// The coin fly-in under `parent`: sprites burst from the middle of `canvas` and fly to the
/// balances that MakeCurrency shows.
CoinAnimationController& MakeCoinFlyIn(engine::World& world, const GameContent& content, engine::Object& canvas,
                                       engine::Object& parent);

}  // namespace scenes
