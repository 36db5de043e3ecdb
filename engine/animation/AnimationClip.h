#pragma once
// A simple animation clip: keyed values on named children of the animated object. Keys are
// offsets from the child's rest pose (position added, rotation in degrees added, scale and
// colour multiplied), so a clip fits a character of any size and colour.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Color };

struct AnimationKey {
  float time = 0.0f;  ///< seconds into the clip
  glm::vec4 value{0.0f};
};

struct AnimationTrack {
  std::string child;  ///< a descendant's name; empty for the animated object itself
  AnimatedProperty property = AnimatedProperty::Scale;
  std::vector<AnimationKey> keys;  ///< by time

  /// The value at t, eased between the neighbouring keys (held before the first, after the last).
  glm::vec4 Sample(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  ///< seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;

  AnimationTrack& Track(std::string child, AnimatedProperty property);
};

}  // namespace engine
