#pragma once
// Status effects as data: a name, a description, an amount and whether it stacks. What a
// status does to its carrier is the carrier's business.
#include <string>

namespace Taloro::StatusSystem {

class StatusBase {
 public:
  virtual ~StatusBase() = default;
  std::string StatusName;
  std::string StatusDescription;
  float StatusAmount = 0.0f;
  bool IsStatusStackable = false;
};

class FoceJumpStatus : public StatusBase {};
class FreezeStatus : public StatusBase {
 public:
  float FreezeDuration = 0.0f;
};
class SlowStatus : public StatusBase {};
class SpeedStatus : public StatusBase {};

}  // namespace Taloro::StatusSystem
