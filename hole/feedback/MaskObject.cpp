/*
 * Start launches one sequence that waits kDelay seconds, then goes through maskObj once.
 */
#include "hole/feedback/MaskObject.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

void MaskObject::Start() { StartSequence(ApplyAfterDelay()); }

engine::Sequence MaskObject::ApplyAfterDelay() {
  co_await engine::wait::Seconds(kDelay);
  for (const auto& o : maskObj) {
    // Empty references are skipped silently; an object without a renderer is logged and the loop
    // goes on.
    if (!o) continue;
    if (auto* renderer = o->GetComponent<engine::MeshRenderer>())
      renderer->EditMaterial().renderQueue = kMaskRenderQueue;
    else
      GetLog().Warning("MaskObject: \"" + o->Name() + "\" has no mesh renderer");
  }
}
