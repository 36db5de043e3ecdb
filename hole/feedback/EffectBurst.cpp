/*
 * Spawns beads evenly around a horizontal ring below the centre and hands each its rise, which
 * FloatingObject turns into motion.
 */
#include "hole/feedback/EffectBurst.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "hole/feedback/FloatingObject.h"

void EffectBurst::OnEnable() {
  if (!_sceneStarted) {
    _sceneStarted = true;
    return;
  }
  if (!_bead || _count <= 0) return;
  const engine::Transform& source = _sizeSource ? _sizeSource->GetTransform() : GetTransform();
  const float scale = std::abs(source.LossyScale().x);
  const glm::vec3 center = GetTransform().Position();
  for (int i = 0; i < _count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(_count);
    const glm::vec3 at = center + scale * glm::vec3(_ringRadius * std::cos(a), -_startDepth, _ringRadius * std::sin(a));
    engine::Object& bead = GetWorld().Instantiate(_bead, at);
    // FloatingObject's Start reads the distance once, so it must be set before then; at scale 2
    // the defaults start beads 4.8 down and raise them 4.4.
    if (auto* rise = bead.GetComponent<FloatingObject>()) rise->_floatDistance = _rise * scale;
  }
}
