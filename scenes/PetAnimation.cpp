/*
 * Describes four clips as keyframe tracks, moves them into the animator and registers the rules
 * that choose among them. Idle and Eat repeat, so their tracks end on the pose they began with;
 * Win and Fail play once and may finish in another pose. Rules find clips by name, so a renamed
 * clip needs its rule changed too.
 */
#include "scenes/PetAnimation.h"

namespace scenes {

namespace {
using engine::AnimatedProperty;
using engine::AnimationClip;

glm::vec4 V(float x, float y, float z) { return {x, y, z, 0.0f}; }
}  // namespace

void AddPetClips(engine::Animator& animator) {
  AnimationClip idle{"Idle", 2.0f, true, {}};
  idle.Track("Body", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)},
                                                      {1.0f, V(1.02f, 1.05f, 1.02f)},
                                                      {2.0f, V(1, 1, 1)}};
  idle.Track("Mouth", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)}, {1.0f, V(1, 1.6f, 1)}, {2.0f, V(1, 1, 1)}};

  // One bite: the mouth opens wide as the item comes, shuts, chews twice; the body squashes
  // on the bite and bounces back up.
  AnimationClip eat{"Eat", 0.45f, true, {}};
  eat.Track("Mouth", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)},  {0.1f, V(1.3f, 6, 1)},
                                                      {0.2f, V(1, 1, 1)},  {0.28f, V(1.1f, 3, 1)},
                                                      {0.36f, V(1, 1, 1)}, {0.45f, V(1, 1, 1)}};
  eat.Track("Body", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)},
                                                     {0.2f, V(1.12f, 0.86f, 1.12f)},
                                                     {0.32f, V(0.96f, 1.06f, 0.96f)},
                                                     {0.45f, V(1, 1, 1)}};
  // Keyed in step with the body: lowest at 0.2 s with the squash to 0.86, highest at 0.32 s with
  // the stretch to 1.06.
  eat.Track("", AnimatedProperty::Position).keys = {{0.0f, V(0, 0, 0)},
                                                    {0.2f, V(0, -0.1f, 0)},
                                                    {0.32f, V(0, 0.3f, 0)},
                                                    {0.45f, V(0, 0, 0)}};

  AnimationClip win{"Win", 1.2f, false, {}};
  win.Track("", AnimatedProperty::Position).keys = {
      {0.0f, V(0, 0, 0)}, {0.35f, V(0, 1.4f, 0)}, {0.7f, V(0, 0, 0)}, {0.9f, V(0, 0.5f, 0)}, {1.2f, V(0, 0, 0)}};
  // The full turn ends at 0.7 s, as the first jump lands; the second, lower hop has no spin.
  win.Track("", AnimatedProperty::Rotation).keys = {{0.0f, V(0, 0, 0)}, {0.7f, V(0, 360, 0)}};
  win.Track("Mouth", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)}, {0.3f, V(1.4f, 4, 1)}};

  AnimationClip fail{"Fail", 1.0f, false, {}};
  fail.Track("", AnimatedProperty::Rotation).keys = {{0.0f, V(0, 0, 0)}, {0.6f, V(14, 0, 0)}};
  fail.Track("Body", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)}, {0.6f, V(1.06f, 0.86f, 1.06f)}};
  fail.Track("Mouth", AnimatedProperty::Scale).keys = {{0.0f, V(1, 1, 1)}, {0.6f, V(0.6f, 0.6f, 1)}};

  // Pointers, because the elements of a braced list are const and moving from them would copy. The
  // four locals must not be read after this loop.
  for (AnimationClip* clip : {&idle, &eat, &win, &fail}) animator.AddClip(std::move(*clip));
  animator.defaultClip = "Idle";
  animator.PlayWhile("IsEating", "Eat");
  animator.PlayOnTrigger("Win", "Win");
  animator.PlayOnTrigger("Fail", "Fail");
}

}  // namespace scenes
