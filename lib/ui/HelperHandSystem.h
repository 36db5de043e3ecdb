#pragma once
// The tutorial hand: an interface image that follows the player's finger over the world,
// shown while the player presses (when asked) and only in the game states its data names.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "flow/state/GameState.h"
#include "flow/state/GameStateMachine.h"
#include "flow/state/PluginSystem.h"
#include "lib/input/PlayerInput.h"

class HelperHandSystem : public Taloro::PluginSystem {
 public:
  static engine::Ref<HelperHandSystem> Current;

  void Initialize(const std::string& gamePrefix) override;
  void Update() override;
  /// A punch of the hand's scale.
  void PlayClickAnimation();

  // Editor data.
  bool _hideWhenNotClicked = true;
  bool _useActiceStates = false;
  std::vector<Taloro::StateManagement::GameState> _activeStates;
  engine::Ref<engine::Object> _handObj;  ///< an interface element (UiRect) under a screen-wide canvas
  glm::vec3 _punchScale{0.2f};
  float _punchDuration = 0.2f;
  int _punchVibration = 10;
  float _punchElasticity = 1.0f;

  // Found at initialisation.
  engine::Ref<Taloro::Player::PlayerInput> _playerInput;
  engine::Ref<Taloro::StateManagement::GameStateMachine> _gameStateMachine;
  engine::Ref<engine::Camera> _camera;
};
