#pragma once
// The social SDK's automatic interface-interaction logger. Scenes may carry one; the game
// removes every one it finds at start-up, so it records nothing here.
#include "engine/scene/Component.h"

namespace engine {

class CodelessUiLogger final : public Component {};

}  // namespace engine
