#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve maps 0 to exactly 0 and
// 1 to exactly 1, so a tween lands exactly on its end value.
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  ///< the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,  ///< overshoots past 1 before settling
};

/// The eased value of t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace engine
