#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void MeshRenderer::Changed() {
  // Not yet on an object: the draw lists take it in when it is added.
  if (HasObject()) GetWorld().NoteChanged(*this);
}

}  // namespace engine
