/*
 * Checks how a JSON list of sounds becomes typed sound objects, and what the loader reports when
 * the list is malformed. Most tests write their text to a temporary file, load it against four
 * silent clips and inspect the catalog by name and by dynamic type. One test loads the game's own
 * sounds.json against the synthesised clips instead. Failures come back as a Status, whose text
 * must lead the reader to the file, the entry and the field.
 */
#include "services/audio/SoundCatalog.h"

#include <fstream>

#include <gtest/gtest.h>

#include "services/audio/AudioCollection.h"
#include "services/audio/AudioTrack.h"
#include "services/audio/AudioTrackCustomCount.h"
#include "services/audio/AudioTrackPitchable.h"
#include "services/audio/AudioTrackSequence.h"
#include "services/audio/AudioTrackSpecificCount.h"
#include "services/audio/GameSoundNames.h"
#include "services/audio/GameSounds.h"

namespace {

using namespace Taloro::Managers::AudioSystem;

class SoundCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are the only clips the loader can resolve in most tests, so a name such as zzz counts
    // as unknown.
    for (const char* name : {"a", "b", "m1", "m2"}) clips.Add(engine::AudioClip::Silent(name, 1.0f));
  }
  std::string Write(const std::string& text) {
    // One file per test: ctest runs tests of this suite in parallel processes.
    std::string path =
        ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_sounds_test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone loads it. The file name ends in sounds_test.json, which the error checks
    // search for.
    std::ofstream(path) << text;
    return path;
  }
  // Loads into the fixture's one catalog, so a second call in a test meets whatever the first one
  // left there.
  engine::Status LoadText(const std::string& text) { return SoundCatalog::Load(Write(text), clips, catalog); }

  engine::ClipLibrary clips;
  SoundCatalog catalog;
};

// This is an object member without outer braces, ready to be joined after a "sounds" list.
constexpr const char* kMusic = R"("music": {"tracks": ["m1", "m2"], "maxVolume": 0.5})";

TEST_F(SoundCatalogTest, TheGameFileLoadsWithEverySoundTheGamePlays) {
  engine::ClipLibrary game;
  game_sounds::AddGameSounds(game, 8000);
  SoundCatalog c;
  const engine::Status st = SoundCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/audio/sounds.json", game, c);
  ASSERT_TRUE(st.ok()) << st.error();
  // The constants and the JSON file must agree: renaming a sound in only one of them makes Get
  // fail here for that name.
  for (const char* name :
       {sound_names::kSwallow, sound_names::kEating, sound_names::kSizeUpInGame, sound_names::kSizeUpdate,
        sound_names::kSpeedUpdate, sound_names::kTimerUpdate, sound_names::kWarning, sound_names::kCoin,
        sound_names::kButtonClick, sound_names::kWin, sound_names::kFail, sound_names::kRevive}) {
    SoundPtr s;
    EXPECT_TRUE(c.Get(name, s).ok()) << name;
  }
  // Find gives a base pointer, so the cast is what proves the kind. A missing sound gives a null
  // cast as well, and the check fails without a crash.
  EXPECT_NE(dynamic_cast<const AudioTrackPitchable*>(c.Find(sound_names::kSwallow).get()), nullptr)
      << "the swallow sound rises in pitch";
  EXPECT_NE(dynamic_cast<const AudioTrackSpecificCount*>(c.Find(sound_names::kEating).get()), nullptr)
      << "the squeeze sound, one per frame, is limited";
  EXPECT_EQ(c.MusicTracks().size(), 3u);
}

TEST_F(SoundCatalogTest, EveryKindIsReadWithItsFields) {
  // Holds one entry of each of six kinds, with values that differ from entry to entry so that
  // mixed-up fields show. Volumes of 0 and 1 are included because both ends of the range are
  // legal.
  const engine::Status st = LoadText(R"({"sounds": [
    {"name": "t", "kind": "AudioTrack", "clip": "a", "volume": 0.25},
    {"name": "c", "kind": "AudioCollection", "clips": ["a", "b"], "volume": 1},
    {"name": "p", "kind": "AudioTrackPitchable", "clip": "b", "volume": 0.5, "pitchIncrement": 0.1, "replayDelay": 2},
    {"name": "s", "kind": "AudioTrackSpecificCount", "clips": ["a"], "volume": 0},
    {"name": "n", "kind": "AudioTrackCustomCount", "clips": ["b", "a"], "volume": 0.5, "countToPlay": 3},
    {"name": "q", "kind": "AudioTrackSequence", "volume": 0.75,
     "steps": [{"clip": "a", "delay": 0.5}, {"clip": "b", "delay": 0}]}], )" +
                                     std::string(kMusic) + "}");
  ASSERT_TRUE(st.ok()) << st.error();
  // Names come back sorted, whereas the file lists t, c, p, s, n, q.
  EXPECT_EQ(catalog.Names(), (std::vector<std::string>{"c", "n", "p", "q", "s", "t"}));
  const auto* t = dynamic_cast<const AudioTrack*>(catalog.Find("t").get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Clip, clips.Find("a"));
  EXPECT_FLOAT_EQ(t->Volume, 0.25f);
  const auto* c = dynamic_cast<const AudioCollection*>(catalog.Find("c").get());
  ASSERT_NE(c, nullptr);
  // The clips of a collection keep the order of the file.
  EXPECT_EQ(c->AudioClips, (std::vector<engine::ClipPtr>{clips.Find("a"), clips.Find("b")}));
  const auto* p = dynamic_cast<const AudioTrackPitchable*>(catalog.Find("p").get());
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->PitchIncrement, 0.1f);
  EXPECT_FLOAT_EQ(p->ReplayDelay, 2.0f);
  EXPECT_NE(dynamic_cast<const AudioTrackSpecificCount*>(catalog.Find("s").get()), nullptr);
  const auto* n = dynamic_cast<const AudioTrackCustomCount*>(catalog.Find("n").get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->CountToPlay, 3);
  const auto* q = dynamic_cast<const AudioTrackSequence*>(catalog.Find("q").get());
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->_sequence.size(), 2u);
  // Steps keep their order too: the second one plays b, and the delay of 0.5 belongs to the first.
  EXPECT_EQ(q->_sequence[1].Clip, clips.Find("b"));
  EXPECT_FLOAT_EQ(q->_sequence[0].Delay, 0.5f);
  EXPECT_EQ(catalog.MusicTracks(), (std::vector<engine::ClipPtr>{clips.Find("m1"), clips.Find("m2")}));
  EXPECT_FLOAT_EQ(catalog.MusicMaxVolume(), 0.5f);
  EXPECT_EQ(catalog.Find("missing"), nullptr);
  SoundPtr none;
  // Find answers an unknown name with null, while Get returns an error that quotes the name and
  // the file the catalog was loaded from.
  const engine::Status missing = catalog.Get("missing", none);
  EXPECT_NE(missing.error().find("sounds_test.json"), std::string::npos);
  EXPECT_NE(missing.error().find("\"missing\""), std::string::npos);
}

TEST_F(SoundCatalogTest, ErrorsNameTheFileTheEntryAndTheField) {
  struct Case {
    const char* label;
    std::string sounds;  // the "sounds" list
    std::string music;   // the "music" member
    // Each of these pieces must occur somewhere in the error text; their order and the words
    // between them are free.
    std::vector<std::string> mentions;
  };
  const std::string music = kMusic;
  // Each row breaks one rule and keeps the rest valid, so the error can be tied to that rule.
  // Indexes count from zero: a duplicate name is blamed on the second entry, sounds[1], and the 3
  // in the list "a", 3 is clips[1]. The misspelt row still has a proper volume, so it fails for
  // the extra field and not for a missing one.
  const std::vector<Case> cases = {
      {"unknown kind",
       R"([{"name": "x", "kind": "Beep", "clip": "a", "volume": 1}])",
       music,
       {"sounds[0] \"x\"", "\"kind\"", "Beep"}},
      {"unknown clip",
       R"([{"name": "x", "kind": "AudioTrack", "clip": "zzz", "volume": 1}])",
       music,
       {"\"clip\"", "zzz"}},
      {"missing clip", R"([{"name": "x", "kind": "AudioTrack", "volume": 1}])", music, {"\"clip\"", "missing"}},
      {"volume too high",
       R"([{"name": "x", "kind": "AudioTrack", "clip": "a", "volume": 1.5}])",
       music,
       {"\"volume\""}},
      {"empty list", R"([{"name": "x", "kind": "AudioCollection", "clips": [], "volume": 1}])", music, {"\"clips\""}},
      {"bad list item",
       R"([{"name": "x", "kind": "AudioCollection", "clips": ["a", 3], "volume": 1}])",
       music,
       {"\"clips[1]\""}},
      {"count below one",
       R"([{"name": "x", "kind": "AudioTrackCustomCount", "clips": ["a"], "volume": 1, "countToPlay": 0}])",
       music,
       {"\"countToPlay\""}},
      {"negative increment",
       R"([{"name": "x", "kind": "AudioTrackPitchable", "clip": "a", "volume": 1, "pitchIncrement": -1, "replayDelay": 0}])",
       music,
       {"\"pitchIncrement\""}},
      {"negative step delay",
       R"([{"name": "x", "kind": "AudioTrackSequence", "volume": 1, "steps": [{"clip": "a", "delay": -1}]}])",
       music,
       {"steps[0]", "\"delay\""}},
      {"misspelt field",
       R"([{"name": "x", "kind": "AudioTrack", "clip": "a", "volume": 1, "volum": 1}])",
       music,
       {"\"volum\""}},
      {"duplicate name",
       R"([{"name": "x", "kind": "AudioTrack", "clip": "a", "volume": 1},
           {"name": "x", "kind": "AudioTrack", "clip": "b", "volume": 1}])",
       music,
       {"sounds[1] \"x\"", "\"name\""}},
      {"repeated track", "[]", R"("music": {"tracks": ["m1", "m1"], "maxVolume": 1})", {"music", "\"tracks[1]\""}},
      {"no tracks", "[]", R"("music": {"tracks": [], "maxVolume": 1})", {"music", "\"tracks\""}},
      {"no music", "[]", "", {"\"music\"", "missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = "{\"sounds\": " + c.sounds;
    // An empty music string leaves the member out altogether, giving {"sounds": []}, which is how
    // the "no music" row tests its absence.
    if (!c.music.empty()) text += ", " + c.music;
    text += "}";
    const engine::Status st = LoadText(text);
    // A row that loads by mistake ends the whole test here, and the trace label tells which row it
    // was.
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().find("sounds_test.json"), std::string::npos) << st.error();
    for (const auto& m : c.mentions) EXPECT_NE(st.error().find(m), std::string::npos) << st.error();
  }
}

TEST_F(SoundCatalogTest, AFailedLoadLeavesTheCatalogAsItWas) {
  // The catalog must hold something first, otherwise its survival could not be seen.
  ASSERT_TRUE(LoadText(R"({"sounds": [{"name": "t", "kind": "AudioTrack", "clip": "a", "volume": 1}], )" +
                       std::string(kMusic) + "}")
                  .ok());
  // One load fails on the syntax and the next on a file that does not exist. A loader that emptied
  // the catalog before it had read everything would lose t.
  EXPECT_FALSE(LoadText("{ not json").ok());
  EXPECT_FALSE(SoundCatalog::Load(::testing::TempDir() + "no_such_sounds.json", clips, catalog).ok());
  EXPECT_NE(catalog.Find("t"), nullptr);
}

}  // namespace
