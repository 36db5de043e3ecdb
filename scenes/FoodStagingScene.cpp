// Staging of the food: every kind side by side, each scaled to the same cell and named under
// it, seen from the game camera's angle, so all of them can be judged in one picture.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "hole/food/FoodFactory.h"
#include "scenes/GameScenes.h"
#include "scenes/StagingParts.h"

namespace scenes {

namespace {

constexpr int kColumns = 8;
constexpr float kCell = 2.2f;
constexpr float kItemSize = 1.5f;  // the largest extent of every item on the sheet

/// The item's extent from its parts (their sizes, offsets and turns about y).
glm::vec3 PartsExtent(const CollectableData& kind) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const FoodPart& p : kind.Parts) {
    const float r = 0.5f * std::max({p.Size.x, p.Size.y, p.Size.z});
    lo = glm::min(lo, p.Offset - glm::vec3(r));
    hi = glm::max(hi, p.Offset + glm::vec3(r));
  }
  lo.y = std::max(lo.y, 0.0f);
  return hi - lo;
}

}  // namespace

engine::Status BuildFoodStagingScene(engine::World& world, const GameContent& content) {
  const auto& kinds = content.catalog.All();
  const int rows = (static_cast<int>(kinds.size()) + kColumns - 1) / kColumns;
  const float width = kCell * static_cast<float>(kColumns);
  const float depth = kCell * static_cast<float>(rows);
  // From far off through a narrow lens, the back rows come out nearly as large as the front.
  const StagingSet set = MakeStagingSet(world, std::max(width, depth) + 4.0f,
                                        glm::vec3(0.0f, 56.0f, -30.0f) * (depth / 17.6f), "Every food kind");
  set.camera->GetComponent<engine::Camera>()->fieldOfView = 16.0f;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const CollectableData& kind = kinds[i];
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // The first kind sits at the back on the left, as the list reads.
    const glm::vec3 at((static_cast<float>(col) - 0.5f * static_cast<float>(kColumns - 1)) * kCell, 0.0f,
                       (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kCell);
    engine::Object& item = world.CreateObject(ToString(kind.Type));
    item.GetTransform().SetPosition(at);
    item.GetTransform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    const glm::vec3 extent = PartsExtent(kind);
    item.GetTransform().SetLocalScale(glm::vec3(kItemSize / std::max({extent.x, extent.y, extent.z, 0.01f})));
    AddFoodParts(world, item, kind);
    engine::Object& name = world.CreateObject(std::string(ToString(kind.Type)) + "Name");
    // Neighbours' names alternate between two lines, so long names do not run together.
    const float below = col % 2 == 0 ? -0.8f : -1.2f;
    name.GetTransform().SetPosition(at + glm::vec3(0.0f, 0.05f, below));
    auto& label = name.AddComponent<engine::Label>(ToString(kind.Type));
    label.fontSize = 12.0f;
    label.color = {0.1f, 0.1f, 0.15f, 1.0f};
  }
  return engine::Status::Ok();
}

}  // namespace scenes
