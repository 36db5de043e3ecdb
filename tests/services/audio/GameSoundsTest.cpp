// The game's synthesised clips.
#include "services/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Returns the largest absolute sample, or 0 for an empty clip, which then fails the audibility
// check below.
float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(GameSounds, MakesEveryClipAudibleWithinRangeAndTheSameEachTime) {
  engine::ClipLibrary a, b;
  game_sounds::AddGameSounds(a);
  game_sounds::AddGameSounds(b);
  for (const char* name :
       {game_sounds::kPop, game_sounds::kSwallow, game_sounds::kCoin, game_sounds::kWarning, game_sounds::kTick,
        game_sounds::kClick, game_sounds::kLevelUp, game_sounds::kWhoosh, game_sounds::kSqueeze, game_sounds::kWin,
        game_sounds::kFail, game_sounds::kMusic[0], game_sounds::kMusic[1], game_sounds::kMusic[2]}) {
    const auto clip = a.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0.0f) << name;
    // The length is in seconds at 22050 samples each, so 11025 samples make 0.5 s.
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(clip->samples.size()) / 22050.0f) << name;
    EXPECT_GT(Peak(clip->samples), 0.05f) << name;
    EXPECT_LE(Peak(clip->samples), 1.0f) << name;
    // The two libraries were filled separately, so synthesis that drew on changing random numbers
    // would differ here.
    EXPECT_EQ(clip->samples, b.Find(name)->samples) << name;
  }
  // Eleven effects and three tunes; a clip added to the library must also join the list above.
  EXPECT_EQ(a.Size(), 14u);
}

TEST(GameSounds, MusicTunesAreShortLoopsThatStartAndEndQuietly) {
  engine::ClipLibrary lib;
  game_sounds::AddGameSounds(lib);
  for (const char* name : game_sounds::kMusic) {
    const auto clip = lib.Find(name);
    EXPECT_GT(clip->length, 5.0f) << name;
    EXPECT_LT(clip->length, 20.0f) << name;
    // Quiet ends matter because a jump from the last sample to the first would be heard as a click
    // when the tune repeats.
    EXPECT_LT(std::abs(clip->samples.front()), 0.05f) << name;
    EXPECT_LT(std::abs(clip->samples.back()), 0.05f) << name;
  }
  EXPECT_NE(lib.Find(game_sounds::kMusic[0])->samples, lib.Find(game_sounds::kMusic[1])->samples);
}

}  // namespace
