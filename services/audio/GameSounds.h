#pragma once
// The game's sound clips, made with the engine's synthesiser at start-up: short effects and three
// looping music tunes. Sound assets name these clips.
#include <array>

#include "engine/services/audio/ClipLibrary.h"

namespace game_sounds {

inline constexpr const char* kPop = "pop";          ///< a small item swallowed: rising blip
inline constexpr const char* kSwallow = "swallow";  ///< a big item swallowed: rising gulp
inline constexpr const char* kCoin = "coin";        ///< coin clink
inline constexpr const char* kWarning = "warning";  ///< double warning beep
inline constexpr const char* kTick = "tick";        ///< timer tick
inline constexpr const char* kClick = "click";      ///< button click
inline constexpr const char* kLevelUp = "levelup";  ///< the hole grows, an upgrade: rising chime
inline constexpr const char* kWhoosh = "whoosh";    ///< speed-up
inline constexpr const char* kSqueeze = "squeeze";  ///< the pet squeezes an item
inline constexpr const char* kWin = "win";          ///< win jingle
inline constexpr const char* kFail = "fail";        ///< fail jingle
inline constexpr std::array<const char*, 3> kMusic = {"music_1", "music_2", "music_3"};  ///< loopable tunes

/// Makes every clip above and adds it to `library`. Deterministic.
void AddGameSounds(engine::ClipLibrary& library, int sampleRate = 22050);

}  // namespace game_sounds
