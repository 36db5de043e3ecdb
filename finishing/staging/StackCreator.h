#pragma once
// A stack of identical items made from one template: laid out in a grid of columns and rows
// under a content object (Straight), or chained behind a fixed first item (Snake). It can be
// topped up, taken from at either end, reset to a count, or blown apart.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

enum class StackType : int { Straight = 0, Snake = 1 };

class StackCreator : public engine::Component {
 public:
  int CurrentCount() const { return static_cast<int>(_createdStackables.size()); }
  /// Adds up to `count` new items spawned at the start location; stops once the stack is full
  /// (nothing is spawned that the stack would not take).
  void AddStack(int count);
  void AddStack(int count, const glm::vec3& spawnPosition);
  /// Adds an existing object; false (and the object untouched) when the stack is full or its
  /// layout is invalid.
  bool AddStackable(engine::Object& stackable, const glm::vec3& spawnPosition);
  /// Takes the bottom or the top item out of the stack (it stays in the scene); nullptr when empty.
  engine::Object* GetAndRemoveStackable(bool fromBottom);
  void RemoveStackable(bool destroy, bool fromBottom);
  void SetStartingAmmo(int ammo);
  /// Every item becomes a loose physics body thrown apart by an explosion; the stack empties.
  void DropStack();

  const std::vector<engine::Ref<engine::Object>>& Items() const { return _createdStackables; }
  /// Whether the layout can place items (a Straight grid needs at least one column).
  bool LayoutValid() const { return _currentType != StackType::Straight || _maxHorizontalCount >= 1; }

  void Awake() override;

  engine::Ref<engine::Object> StackStartLocation;
  engine::Ref<engine::Object> Content;

  // Editor data.
  engine::Template _stackableTemplate;
  StackType _currentType = StackType::Straight;
  int _maxHorizontalCount = 1;
  glm::vec3 _horizontalOffset{1.0f, 0.0f, 0.0f};
  int _maxVerticalCount = 10;
  glm::vec3 _verticalOffset{0.0f, 1.0f, 0.0f};

 private:
  void Spawn(int count, const glm::vec3& at, const glm::vec3& spawnPosition);
  std::vector<engine::Ref<engine::Object>> _createdStackables;
};
