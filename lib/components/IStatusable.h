#pragma once
// Anything that can carry statuses.
#include "lib/components/StatusBase.h"

namespace Taloro::StatusSystem {

class IStatusable {
 public:
  virtual void AddStatus(const StatusBase& status) = 0;
  virtual void RemoveStatus(const StatusBase& status) = 0;

 protected:
  ~IStatusable() = default;
};

}  // namespace Taloro::StatusSystem
