/*
 * Gives each camera pipeline stage a fixed name for text output, with "?" for values outside the
 * enum.
 */
#include "engine/camera/CameraStage.h"

namespace engine {

const char* ToString(CameraStage stage) {
  switch (stage) {
    case CameraStage::Body: return "Body";
    case CameraStage::Aim: return "Aim";
    case CameraStage::Noise: return "Noise";
    case CameraStage::Finalize: return "Finalize";
  }
  return "?";
}

}  // namespace engine
