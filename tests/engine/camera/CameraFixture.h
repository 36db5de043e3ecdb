#pragma once
// A world with a follow target, a real camera with its brain, and helpers to add virtual
// cameras; plus an extension that records its calls and can add a correction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace cameratest {

class RecordingExtension : public engine::CameraExtension {
 public:
  void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage, engine::CameraState& state,
                                 float deltaTime) override {
    calls.push_back(std::string(label) + ToString(stage));
    cameras.push_back(&vcam);
    lastDeltaTime = deltaTime;
    if (callCount) ++*callCount;
    if (stage == engine::CameraStage::Body) state.positionCorrection += bodyCorrection;
  }

  std::string label;
  glm::vec3 bodyCorrection{0.0f};
  std::vector<std::string> calls;
  std::vector<engine::VirtualCamera*> cameras;
  float lastDeltaTime = -1.0f;
  int* callCount = nullptr;  ///< counts on after the extension is gone
};

class CameraFixture : public testing_support::WorldFixture {
 protected:
  CameraFixture()
      : target(world.CreateObject("target")),
        cameraObject(world.CreateObject("camera")),
        brain(cameraObject.AddComponent<engine::CameraBrain>()) {}

  engine::VirtualCamera& AddCamera(const std::string& name, int priority, engine::Object* follow = nullptr,
                                   glm::vec3 offset = {0, 5, -10}) {
    engine::Object& o = world.CreateObject(name);
    auto& vcam = o.AddComponent<engine::VirtualCamera>();
    vcam.priority = priority;
    vcam.follow = engine::RefOf(follow);
    vcam.body.followOffset = offset;
    return vcam;
  }

  glm::vec3 CameraPosition() const { return cameraObject.GetTransform().Position(); }

  engine::Object& target;
  engine::Object& cameraObject;
  engine::CameraBrain& brain;
};

}  // namespace cameratest
