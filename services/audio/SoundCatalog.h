#pragma once
// The game's sound assets and music, read from a JSON file (assets/audio/sounds.json) whose
// entries name clips of the run's clip library. Every error names the file, the entry and
// the field that is wrong.
//
//   {"sounds": [{"name": "swallow", "kind": "AudioTrackPitchable", "clip": "pop",
//                "volume": 0.7, "pitchIncrement": 0.05, "replayDelay": 0.03}, ...],
//    "music": {"tracks": ["music_1", "music_2"], "maxVolume": 0.5}}
//
// Kinds and their fields (volume 0..1 everywhere):
//   AudioTrack: clip · AudioCollection: clips · AudioTrackPitchable: clip, pitchIncrement ≥ 0,
//   replayDelay ≥ 0 · AudioTrackSpecificCount: clips · AudioTrackCustomCount: clips,
//   countToPlay ≥ 1 · AudioTrackSequence: steps [{"clip", "delay" ≥ 0}]
#include <map>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "engine/services/audio/AudioClip.h"
#include "engine/services/audio/ClipLibrary.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class SoundCatalog {
 public:
  /// Reads the file; on failure `out` is left as it was.
  static engine::Status Load(const std::string& path, const engine::ClipLibrary& clips, SoundCatalog& out);

  /// The sound of that name, or nullptr.
  SoundPtr Find(const std::string& name) const;
  /// The sound of that name; the error names the file and the sound.
  engine::Status Get(const std::string& name, SoundPtr& out) const;
  /// Every sound name, sorted.
  std::vector<std::string> Names() const;

  /// Distinct tracks, at least one.
  const std::vector<engine::ClipPtr>& MusicTracks() const { return _musicTracks; }
  float MusicMaxVolume() const { return _musicMaxVolume; }
  const std::string& File() const { return _file; }

 private:
  std::string _file;
  std::map<std::string, SoundPtr, std::less<>> _sounds;
  std::vector<engine::ClipPtr> _musicTracks;
  float _musicMaxVolume = 1.0f;
};

}  // namespace Taloro::Managers::AudioSystem
