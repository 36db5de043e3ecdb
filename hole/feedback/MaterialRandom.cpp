/*
 * Awake looks up the renderer, and Start hands it one entry of _groundMaterials drawn with Rng().
 */
#include "hole/feedback/MaterialRandom.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "lib/util/Helpers.h"

void MaterialRandom::Awake() { _meshRenderer = engine::RefOf(GetObject().GetComponent<engine::MeshRenderer>()); }

void MaterialRandom::Start() {
  if (!_meshRenderer) {
    GetLog().Error("MaterialRandom on \"" + GetObject().Name() + "\" has no mesh renderer");
    return;
  }
  // Tested before the draw, because an empty list has no element to pick.
  if (_groundMaterials.empty()) {
    GetLog().Warning("MaterialRandom on \"" + GetObject().Name() + "\" has no materials to choose from");
    return;
  }
  _meshRenderer->SetMaterial(Taloro::Helpers::GetRandomElement(_groundMaterials, Rng()));
}
