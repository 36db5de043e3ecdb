#pragma once
// The hole's experience level for the current level's play, and the experience the next
// growth step needs. The level is mirrored in the preference store under GameName + "EXP",
// which every level scene starts again at 1.
#include <string>

#include "engine/scene/Component.h"
#include "flow/progression/GameData.h"

class ProgressionSystem : public engine::Component {
 public:
  static constexpr const char* kExpKeySuffix = "EXP";

  void Awake() override;

  /// The stored level (0 when none is stored) plus one, kept and stored.
  void IncreaseLevel();
  /// _baseExp × _levelExpMultiplier ^ level.
  float GetExpNeeded() const;
  int GetLevel() const { return _cachedLevel; }

  // Editor data.
  float _baseExp = 0.0f;
  float _levelExpMultiplier = 1.0f;
  Taloro::Components::Progression::GameData _data;

 private:
  std::string ExpKey() const { return _data.GameName() + kExpKeySuffix; }

  int _cachedLevel = 1;
};
