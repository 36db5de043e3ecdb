/*
 * Samples keyed tracks with eased blending and adds tracks to a clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

glm::vec4 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The returns above leave t strictly inside the keys, so `next` has a key before it.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const AnimationKey& k) { return time < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  // A quarter of the way gives 0.15625.
  u = u * u * (3.0f - 2.0f * u);  // smooth in and out, as a hand-keyed curve would be
  return glm::mix(a.value, b.value, u);
}

// The returned reference holds only until another track is added, which may move them all.
AnimationTrack& AnimationClip::Track(std::string child, AnimatedProperty property) {
  tracks.push_back({std::move(child), property, {}});
  return tracks.back();
}

}  // namespace engine
