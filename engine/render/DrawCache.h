#pragma once
// Internal to RenderFrame: the draw lists kept from frame to frame. Each renderer is looked
// at again only when the world's change journal names it (added, switched on or off,
// destroyed, a setting changed) or a transform at or above it, or when the view moves (then
// only the bounds near the view's edges or near a change of detail are tested again); the
// shadow of a group of parts is made again only when one of them changed. An idle frame
// costs what the camera, lights, grounds and holes cost.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/SightGrid.h"
#include "engine/scene/World.h"

namespace engine {

class MeshRenderer;
class GroundRenderer;
class Transform;

namespace detail {

class DrawCache {
 public:
  /// Brings `out`'s renderer lists, grounds, shadows and culled count up to date with the
  /// world, for the view and projection already in `out`.
  void Update(const World& world, RenderFrame& out);
  /// Forgets everything: the next update looks at the whole scene.
  void Reset() { _ticket = {}; }

 private:
  static constexpr std::int32_t kNone = -1;
  struct Entry {
    const MeshRenderer* renderer = nullptr;
    const GroundRenderer* ground = nullptr;
    const Transform* transform = nullptr;
    std::int32_t group = kNone;  ///< its shadow group
    bool used = false;           ///< the slot holds a renderer
    bool drawn = false;          ///< visible, on an active object, with a non-zero scale
    bool inView = false;
    bool queued = false;  ///< in the list of entries to look at again
    std::uint8_t lod = 0;
    PrimitiveShape shape = PrimitiveShape::Box;
    bool outside = false, transparent = false, castShadow = false;
    bool counted = false;         ///< counted as culled
    std::int32_t bucket = kNone;  ///< where its instance is in the draw lists
    std::uint32_t slot = 0;
    glm::vec3 center{0.0f}, half{0.0f};
    float radius = 0.0f;  ///< of the sphere around its box
  };
  struct Group {
    const Transform* key = nullptr;
    std::vector<std::uint32_t> members;  ///< in the order they joined
    std::vector<std::uint32_t> slots;    ///< where its shadows are in the frame's list
    bool queued = false;
  };

  void Rebuild(const World& world, RenderFrame& out);
  void Add(const MeshRenderer& renderer);
  void Remove(std::uint32_t id, RenderFrame& out);
  void Queue(std::uint32_t id);
  void QueueSubtree(const Transform& t);
  void QueueGroup(std::int32_t group);
  void JoinGroup(std::uint32_t id);
  void LeaveGroup(std::uint32_t id);
  void Refresh(std::uint32_t id, RenderFrame& out);
  /// Whether bounds are in the view, and at which detail (0 when not).
  bool InSight(std::uint32_t id, std::uint8_t& lod) const;
  /// After the view moved: places again the entries whose Sight changed.
  void Recull(RenderFrame& out);
  /// Tests a bin's entries for the view, places again those whose Sight changed, and gives
  /// the Sight they now all share (SightGrid::kUnknown when they differ).
  struct Lanes;
  std::uint8_t Recheck(const SightGrid::Bin& bin, const Lanes& lanes, RenderFrame& out);
  static std::uint8_t Sight(bool inView, std::uint8_t lod) { return static_cast<std::uint8_t>(inView | (lod << 1)); }
  void Place(std::uint32_t id, bool changed, RenderFrame& out);
  void Unlist(Entry& e, RenderFrame& out);
  void List(std::uint32_t id, std::int32_t bucket, RenderFrame& out);
  static std::vector<DrawInstance>* ListOf(std::int32_t bucket, RenderFrame& out);
  void MakeGrounds(RenderFrame& out) const;
  void MakeShadows(const Group& group, const RenderFrame& out, std::vector<ShadowBlob>& blobs) const;
  void DropShadows(std::int32_t group, RenderFrame& out);

  World::ChangeTicket _ticket;
  World::Changes _changes;
  std::vector<Entry> _entries;
  std::vector<DrawInstance> _instances;     ///< by entry: placed, with normal matrix and material
  SightGrid _grid;                          ///< the drawn entries' bounds, by place and size
  std::vector<SightGrid::Bin*> _uncertain;  ///< scratch
  std::vector<std::uint8_t> _sight;         ///< by entry: in view and detail when last placed (Sight)
  std::vector<std::uint32_t> _freeEntries;
  std::unordered_map<const void*, std::uint32_t> _byRenderer;
  std::vector<std::uint32_t> _queue;
  std::vector<std::uint32_t> _grounds;              ///< entries of ground renderers
  std::vector<std::vector<std::uint32_t>> _owners;  ///< by bucket: the entry of each listed instance
  std::vector<Group> _groups;
  std::vector<std::int32_t> _freeGroups;
  std::unordered_map<const Transform*, std::int32_t> _groupOf;
  std::vector<std::int32_t> _groupQueue;
  std::vector<std::int32_t> _shadowOwner;  ///< by shadow in the frame's list: its group
  std::vector<ShadowBlob> _blobs;          ///< scratch
  glm::mat4 _viewProjection{0.0f};
  std::array<glm::vec4, 6> _planes{};  ///< the view's, each (normal, offset) with the inside positive
  glm::vec4 _depthRow{0.0f};           ///< the view matrix's row that gives a point's depth
  float _focal = 1.0f;                 ///< the projection's vertical scale
  std::vector<GroundDraw> _lastGrounds;
  std::size_t _culled = 0;
};

}  // namespace detail
}  // namespace engine
