// Staging of the player bases and the touch input: a runner steered to the finger, a lane
// runner that changes lanes on swipes, a touch player that spins while the screen is not
// pressed, and the tutorial hand following the finger.
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Time.h"
#include "lib/input/PlayerInput.h"
#include "lib/player/LaneRunnerPlayerBase.h"
#include "lib/player/RunnerPlayerBase.h"
#include "lib/player/SimpleTouchPlayerBase.h"
#include "lib/ui/HelperHandSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/HelperHandParts.h"
#include "scenes/StagingParts.h"

namespace scenes {

namespace {

constexpr int kGroundLayer = 8;
constexpr float kTrackEnd = 7.0f;

// Sends the runner back to the start of its track once it has run past the end.
class TrackLoop : public engine::Component {
 public:
  void LateUpdate() override {
    engine::Transform& t = GetTransform();
    if (t.Position().z > kTrackEnd) t.SetPosition({t.Position().x, t.Position().y, -kTrackEnd});
  }
};

// Spins while its actions run: a press stops it, the release starts it again.
class SpinningTouchPlayer : public Taloro::Player::SimpleTouchPlayerBase {
 public:
  void StartActions() override { spinning = true; }
  void StopActions(const glm::vec3& /*touchPosition*/) override { spinning = false; }
  void OnUpdate() override {
    if (spinning)
      GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles() + glm::vec3(0, 90, 0) * GetTime().deltaTime);
  }
  bool spinning = true;
};

// Initialises a plug-in system once the scene's objects exist (no state machine here does it).
class PluginStarter : public engine::Component {
 public:
  void Awake() override {
    if (system) system->Initialize(gamePrefix);
  }
  engine::Ref<Taloro::PluginSystem> system;
  std::string gamePrefix;
};

}  // namespace

engine::Status BuildPlayerStagingScene(engine::World& world, const GameContent& content) {
  using namespace Taloro::Player;
  const StagingSet set =
      MakeStagingSet(world, 20.0f, {0.0f, 16.0f, -11.0f},
                     "Drag: steer the runner  |  Swipe left or right: change lanes  |  Press: stop the spinner");
  set.ground->SetLayer(kGroundLayer);
  const HelperHand hand = MakeHelperHand(world, *set.canvas, engine::LayerBit(kGroundLayer));

  engine::Object& runnerObject =
      MakeStagingBox(world, "Runner", {-4.0f, 0.5f, -kTrackEnd}, glm::vec3(1.0f), {0.95f, 0.45f, 0.3f, 1.0f});
  auto& runner = runnerObject.AddComponent<RunnerPlayerBase>();
  runner._playerInput = engine::RefOf(hand.input);
  runner._handlingType = HandlingType::ExactTouchPosition;
  runner._moveSpeed = 2.0f;
  runner._directionChangeSpeed = 8.0f;
  runner._minMovementX = -8.0f;
  runner._maxMovementX = -1.0f;
  runnerObject.AddComponent<TrackLoop>();

  auto& laneObject =
      MakeStagingBox(world, "LaneRunner", {5.0f, 0.5f, 0.0f}, glm::vec3(1.0f), {0.3f, 0.5f, 0.95f, 1.0f});
  auto& lanes = laneObject.AddComponent<LaneRunnerPlayerBase>();
  lanes._touchInput = engine::RefOf(hand.input);
  lanes._laneChangeSpeed = 10.0f;
  const std::pair<PlayerPositionType, float> marks[] = {{PlayerPositionType::Left, 3.0f},
                                                        {PlayerPositionType::Center, 5.0f},
                                                        {PlayerPositionType::Right, 7.0f}};
  for (const auto& [type, x] : marks) {
    MakeStagingBox(world, "LaneStrip", {x, 0.01f, 0.0f}, {1.6f, 0.02f, 8.0f}, {0.85f, 0.85f, 0.9f, 1.0f});
    engine::Object& marker = world.CreateObject("Lane");
    marker.GetTransform().SetPosition({x, 0.5f, 0.0f});  // the lane's place, at the runner's height
    lanes._playerPositionsList.push_back({type, marker.SelfRef()});
  }

  engine::Object& spinnerObject =
      MakeStagingBox(world, "Spinner", {0.0f, 0.75f, 5.0f}, {2.0f, 1.5f, 0.4f}, {0.95f, 0.8f, 0.25f, 1.0f});
  spinnerObject.AddComponent<SpinningTouchPlayer>()._playerInput = engine::RefOf(hand.input);

  auto& starter = world.CreateObject("HelperHandStarter").AddComponent<PluginStarter>();
  starter.system = engine::RefOf<Taloro::PluginSystem>(hand.system);
  starter.gamePrefix = content.gameData.GameName();
  return engine::Status::Ok();
}

}  // namespace scenes
