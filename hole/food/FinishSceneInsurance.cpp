#include "hole/food/FinishSceneInsurance.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

void FinishSceneInsurance::OnCollisionEnter(const engine::Collision& collision) {
  engine::Object* other = collision.object;
  if (!other || !other->CompareTag(kModelTag)) return;
  // Copy first: the handler may assign a new one to this slot.
  auto handler = OnInsuranceDetected;
  if (handler) handler(*other);
}
