#pragma once
// What the state machine needs of the player it drives: blocking its actions outside
// gameplay and the hooks of each state. The player bases implement it.

namespace Taloro::StateManagement {

class StateDrivenPlayer {
 public:
  virtual void SetActionsBlocked(bool value) = 0;
  virtual void Warmup() = 0;
  virtual void StartGameplay() = 0;
  virtual void SetWin() = 0;
  virtual void SetFail() = 0;

 protected:
  ~StateDrivenPlayer() = default;
};

}  // namespace Taloro::StateManagement
