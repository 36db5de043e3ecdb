// The sound catalog (assets/audio/sounds.json) over any bytes, against the game's own clips.
#include "engine/services/audio/ClipLibrary.h"
#include "fuzz/support/FuzzInput.h"
#include "services/audio/GameSounds.h"
#include "services/audio/SoundCatalog.h"

namespace {

// The library is filled once, on the first call, and then shared by const reference, so later
// inputs skip that work and see the same clips.
const engine::ClipLibrary& GameClips() {
  static const engine::ClipLibrary clips = [] {
    engine::ClipLibrary library;
    game_sounds::AddGameSounds(library);
    return library;
  }();
  return clips;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ClipLibrary& clips = GameClips();
  const std::string path = fuzz::WriteInput("sounds.json", data, size);
  Taloro::Managers::AudioSystem::SoundCatalog sounds;
  // Load receives the clips along with the path, so the fuzzed catalog is read against a fixed
  // set.
  fuzz::ExpectNamed(Taloro::Managers::AudioSystem::SoundCatalog::Load(path, clips, sounds), path,
                    fuzz::Bytes(data, size));
  return 0;
}
