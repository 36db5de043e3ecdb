#pragma once
// Gives the mesh on its object one material picked at random when the scene starts.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

class MaterialRandom : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  /// Must hold at least one entry; with none the mesh keeps its material (and a warning is logged).
  std::vector<engine::Material> _groundMaterials;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};
