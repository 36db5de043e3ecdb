#pragma once
// One step of a sound sequence: a clip, then some silence.
#include "engine/services/audio/AudioClip.h"

namespace Taloro::Managers::AudioSystem {

struct AudioSequenceData {
  engine::ClipPtr Clip;
  float Delay = 0.0f;  ///< seconds of silence after the clip
};

}  // namespace Taloro::Managers::AudioSystem
