#pragma once
// The names under which assets/audio/sounds.json holds the game's sounds.
namespace sound_names {

inline constexpr const char* kSwallow = "swallow";           ///< the hole swallows an item (pitch rises)
inline constexpr const char* kEating = "eating";             ///< the pet squeezes an item (limited overlap)
inline constexpr const char* kSizeUpInGame = "size_up";      ///< the hole grows during play
inline constexpr const char* kSizeUpdate = "size_update";    ///< a bought size upgrade
inline constexpr const char* kSpeedUpdate = "speed_update";  ///< a bought speed upgrade
inline constexpr const char* kTimerUpdate = "timer_update";  ///< time is added to the countdown
inline constexpr const char* kWarning = "warning";           ///< the countdown is running out
inline constexpr const char* kCoin = "coin";                 ///< a coin reaches the counter (limited overlap)
inline constexpr const char* kButtonClick = "button_click";
inline constexpr const char* kWin = "win";
inline constexpr const char* kFail = "fail";
inline constexpr const char* kRevive = "revive";

}  // namespace sound_names
