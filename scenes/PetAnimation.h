#pragma once
// What every pet plays, driven by the finishing scene's animator parameters: breathing at
// rest, chewing while "IsEating" (the mouth opens and shuts, the body squashes and bounces),
// a happy jump and spin on "Win", a slump on "Fail".
#include "engine/animation/Animator.h"

namespace scenes {

/// Adds the clips and the rules that pick them; the pet's parts are its children "Body" and "Mouth".
void AddPetClips(engine::Animator& animator);

}  // namespace scenes
