#include "engine/render/DrawCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/GroundRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace engine::detail {

namespace {

constexpr std::int32_t kShapes = static_cast<std::int32_t>(kPrimitiveShapeCount);
constexpr std::int32_t kLods = static_cast<std::int32_t>(kLodCount);
// Buckets: the opaque lists by shape and detail, then the backdrop ones, then the
// transparent draws (made afresh each frame, sorted by distance).
constexpr std::int32_t kBackdropBuckets = kShapes * kLods;
constexpr std::int32_t kTransparentBucket = 2 * kShapes * kLods;
constexpr std::int32_t kBucketCount = kTransparentBucket + 1;

/// As the world's searches see it: on a live, active, built object, enabled, not destroyed.
bool Live(const Component& c) {
  const Object& o = c.GetObject();
  if (o.IsDestroyed() || o.IsPending() || c.IsDestroyed()) return false;
  return o.ActiveInHierarchy() && c.Enabled();
}

/// Half the size of the world box around a local box of half size h under `model`.
glm::vec3 WorldHalfExtents(const glm::mat4& model, const glm::vec3& h) {
  const glm::mat3 m(model);
  return glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z;
}

/// The model matrix; false for a zero scale, which draws nothing and has no normal matrix.
bool PlaceInstance(const Transform& t, DrawInstance& out) {
  out.model = t.LocalToWorld();
  return std::abs(glm::determinant(glm::mat3(out.model))) >= 1e-12f;
}

void FinishInstance(const Material& m, DrawInstance& out) {
  out.normalMatrix = glm::transpose(glm::inverse(glm::mat3(out.model)));
  out.color = m.color;
  out.emissive = m.emissive;
}

bool GroundHeightAt(const std::vector<GroundDraw>& grounds, glm::vec2 xz, float& y) {
  for (const GroundDraw& g : grounds)
    if (xz.x >= g.minXZ.x && xz.x <= g.maxXZ.x && xz.y >= g.minXZ.y && xz.y <= g.maxXZ.y) {
      y = g.topY;
      return true;
    }
  return false;
}

bool SameFootprints(const std::vector<GroundDraw>& a, const std::vector<GroundDraw>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].topY != b[i].topY || a[i].minXZ != b[i].minXZ || a[i].maxXZ != b[i].maxXZ) return false;
  return true;
}

}  // namespace

void DrawCache::Update(const World& world, RenderFrame& out) {
  const bool continues = world.TakeChanges(_ticket, _changes);
  if (!continues) {
    Rebuild(world, out);
  } else {
    // Freed first: a new renderer may have taken a freed one's address.
    for (const Component* c : _changes.freed)
      if (auto it = _byRenderer.find(c); it != _byRenderer.end()) Remove(it->second, out);
    for (Component* c : _changes.components) {
      if (auto it = _byRenderer.find(c); it != _byRenderer.end())
        Queue(it->second);
      else if (auto* r = dynamic_cast<const MeshRenderer*>(c); r && !c->IsDestroyed())
        Add(*r);
    }
    for (const Transform* t : _changes.transforms) QueueSubtree(*t);
  }

  const glm::mat4 viewProjection = out.projection * out.view;
  // After a rebuild every bin is tested once, while the scene loads, rather than at the
  // view's first move.
  const bool viewMoved = viewProjection != _viewProjection || !continues;
  if (viewMoved) {
    _viewProjection = viewProjection;
    const glm::mat4 t = glm::transpose(viewProjection);
    _planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : _planes) p /= glm::length(glm::vec3(p));
  }
  _depthRow = {out.view[0][2], out.view[1][2], out.view[2][2], out.view[3][2]};
  _focal = out.projection[1][1];

  // Index loop: nothing here queues more, but stay safe.
  for (std::size_t i = 0; i < _queue.size(); ++i) Refresh(_queue[i], out);
  _queue.clear();
  // A moving view: only the bounds are tested, and only what comes into or out of view or
  // changes detail is placed again (its list, culled count and shadow follow from those).
  if (viewMoved) Recull(out);

  MakeGrounds(out);
  if (!SameFootprints(out.grounds, _lastGrounds)) {
    _lastGrounds = out.grounds;
    for (std::size_t g = 0; g < _groups.size(); ++g)
      if (_groups[g].key) QueueGroup(static_cast<std::int32_t>(g));
  }
  for (std::int32_t gi : _groupQueue) {
    Group& g = _groups[static_cast<std::size_t>(gi)];
    g.queued = false;
    DropShadows(gi, out);
    MakeShadows(g, out, _blobs);
    for (const ShadowBlob& b : _blobs) {
      g.slots.push_back(static_cast<std::uint32_t>(out.shadows.size()));
      out.shadows.push_back(b);
      _shadowOwner.push_back(gi);
    }
  }
  _groupQueue.clear();

  out.transparent.clear();
  for (std::uint32_t id : _owners[static_cast<std::size_t>(kTransparentBucket)]) {
    const Entry& e = _entries[id];
    out.transparent.push_back({e.shape, e.lod, _instances[id], glm::length(e.center - out.cameraPosition),
                               e.renderer->GetMaterial().renderQueue});
  }
  // By queue, then far to near within a queue: a later queue is laid over what came before.
  std::sort(out.transparent.begin(), out.transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    return a.distance > b.distance;
  });
  out.culled = _culled;
}

void DrawCache::Rebuild(const World& world, RenderFrame& out) {
  _entries.clear();
  _instances.clear();
  _grid.Clear();
  _sight.clear();
  _freeEntries.clear();
  _byRenderer.clear();
  _queue.clear();
  _grounds.clear();
  _owners.assign(static_cast<std::size_t>(kBucketCount), {});
  _groups.clear();
  _freeGroups.clear();
  _groupOf.clear();
  _groupQueue.clear();
  _shadowOwner.clear();
  _lastGrounds.clear();
  _culled = 0;
  for (auto& lods : out.opaque)
    for (auto& list : lods) list.clear();
  for (auto& lods : out.backdrop)
    for (auto& list : lods) list.clear();
  out.shadows.clear();
  // Inactive ones too: they are looked at again when they are switched on.
  for (const MeshRenderer* r : world.FindAll<MeshRenderer>(true)) Add(*r);
}

// ---- Entries -------------------------------------------------------------------------------

void DrawCache::Add(const MeshRenderer& renderer) {
  std::uint32_t id;
  if (!_freeEntries.empty()) {
    id = _freeEntries.back();
    _freeEntries.pop_back();
  } else {
    id = static_cast<std::uint32_t>(_entries.size());
    _entries.emplace_back();
    _instances.emplace_back();
    _sight.emplace_back();
  }
  Entry& e = _entries[id];
  e = Entry{};
  e.used = true;
  e.renderer = &renderer;
  e.ground = dynamic_cast<const GroundRenderer*>(&renderer);
  e.transform = &renderer.GetTransform();
  _sight[id] = Sight(false, 0);
  _byRenderer[&renderer] = id;
  if (e.ground)
    _grounds.push_back(id);
  else
    JoinGroup(id);
  Queue(id);
}

void DrawCache::Remove(std::uint32_t id, RenderFrame& out) {
  Entry& e = _entries[id];
  Unlist(e, out);
  if (e.counted) --_culled;
  if (e.ground)
    std::erase(_grounds, id);
  else
    LeaveGroup(id);
  _byRenderer.erase(e.renderer);
  e = Entry{};
  _grid.Forget(id);
  _sight[id] = Sight(false, 0);
  _freeEntries.push_back(id);
}

void DrawCache::Queue(std::uint32_t id) {
  Entry& e = _entries[id];
  if (e.queued) return;
  e.queued = true;
  _queue.push_back(id);
}

void DrawCache::QueueSubtree(const Transform& t) {
  // Most objects below a moved one draw nothing: their kept answer says so without a search.
  // (A destroyed renderer is in the journal on its own.)
  const Object& o = t.GetObject();
  if (o.GetComponent<MeshRenderer>())
    for (const auto& c : o.Components())
      if (auto it = _byRenderer.find(c.get()); it != _byRenderer.end()) Queue(it->second);
  for (const Transform* child : t.Children()) QueueSubtree(*child);
}

void DrawCache::Refresh(std::uint32_t id, RenderFrame& out) {
  Entry& e = _entries[id];
  if (!e.used || !e.queued) return;
  e.queued = false;
  if (e.ground) return;  // grounds are made afresh each frame
  const MeshRenderer& r = *e.renderer;
  if (!r.IsDestroyed()) {
    e.transform = &r.GetTransform();
    const Transform* key = e.transform->Parent() ? e.transform->Parent() : e.transform;
    if (e.group == kNone || _groups[static_cast<std::size_t>(e.group)].key != key) {
      LeaveGroup(id);
      JoinGroup(id);
    }
  }
  DrawInstance& inst = _instances[id];
  e.drawn = Live(r) && r.Visible() && PlaceInstance(*e.transform, inst);
  e.shape = r.Shape();
  e.outside = r.OutsideOpenings();
  e.transparent = r.GetMaterial().IsTransparent();
  e.castShadow = r.CastsShadow();
  if (e.drawn) {
    FinishInstance(r.GetMaterial(), inst);
    e.center = glm::vec3(inst.model[3]);
    e.half = WorldHalfExtents(inst.model, PrimitiveHalfExtents(e.shape));
    e.radius = glm::length(e.half);
    _grid.Keep(id, e.center, e.radius);
  } else {
    _grid.Forget(id);
  }
  Place(id, true, out);
  QueueGroup(e.group);
}

bool DrawCache::InSight(std::uint32_t id, std::uint8_t& lod) const {
  const Entry& e = _entries[id];
  const float x = e.center.x, y = e.center.y, z = e.center.z, radius = e.radius;
  lod = 0;
  for (const auto& p : _planes)
    if ((p.x * x + p.y * y) + p.z * z + p.w < -radius) return false;
  // The view's depth row alone, summed as the whole matrix product sums it.
  const glm::vec4& r = _depthRow;
  const float depth = -((r.x * x + r.y * y) + (r.z * z + r.w));
  const float screenRadius = radius * _focal / std::max(depth, 1e-3f);
  while (lod + 1 < kLods && screenRadius < kLodScreenRadius[lod]) ++lod;
  return true;
}

namespace {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

F4 Splat(float v) { return F4{v, v, v, v}; }

F4 Load(const std::vector<float>& v, std::size_t i) {
  F4 f;
  std::memcpy(&f, v.data() + i, sizeof f);
  return f;
}

}  // namespace

/// The view's numbers spread over four lanes, once for all the bins a moving view tests.
struct DrawCache::Lanes {
  F4 plane[6][4];
  F4 row[4];
  F4 nearest, focal, lod1, lod2;
};

void DrawCache::Recull(RenderFrame& out) {
  static_assert(kLods == 3 && kLodScreenRadius[1] < kLodScreenRadius[0], "detail from two falling thresholds");
  const SightGrid::View view{_planes, _depthRow, _focal, {kLodScreenRadius[0], kLodScreenRadius[1]}};
  _grid.Uncertain(view, _uncertain);
  Lanes lanes;
  for (std::size_t k = 0; k < 6; ++k)
    for (int c = 0; c < 4; ++c) lanes.plane[k][c] = Splat(_planes[k][c]);
  for (int c = 0; c < 4; ++c) lanes.row[c] = Splat(_depthRow[c]);
  lanes.nearest = Splat(1e-3f);
  lanes.focal = Splat(_focal);
  lanes.lod1 = Splat(kLodScreenRadius[0]);
  lanes.lod2 = Splat(kLodScreenRadius[1]);
  for (SightGrid::Bin* bin : _uncertain) bin->sight = Recheck(*bin, lanes, out);
}

std::uint8_t DrawCache::Recheck(const SightGrid::Bin& bin, const Lanes& lanes, RenderFrame& out) {
  // Four entries at a time, each lane summing exactly as InSight does (the same operations
  // in the same order), so a lane's Sight is InSight's. Every entry of a bin is drawn.
  const std::size_t n = bin.ids.size();
  const std::uint32_t* ids = bin.ids.data();
  const std::uint8_t* sights = _sight.data();  // placing changes values, not where they are
  std::int32_t shared = -1;                    // the first entry's Sight
  bool mixed = false;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const F4 x = Load(bin.x, i), y = Load(bin.y, i), z = Load(bin.z, i), radius = Load(bin.radius, i);
    I4 outside = I4{0, 0, 0, 0};
    for (const auto& p : lanes.plane) outside |= ((p[0] * x + p[1] * y) + p[2] * z) + p[3] < -radius;
    const auto& row = lanes.row;
    const F4 depth = -((row[0] * x + row[1] * y) + (row[2] * z + row[3]));
    const I4 isNear = depth < lanes.nearest;
    const F4 clamped =
        reinterpret_cast<F4>((isNear & reinterpret_cast<I4>(lanes.nearest)) | (~isNear & reinterpret_cast<I4>(depth)));
    const F4 screenRadius = radius * lanes.focal / clamped;
    const I4 lod = -((screenRadius < lanes.lod1) + (screenRadius < lanes.lod2));
    const I4 sight = ~outside & (1 | (lod << 1));
    if (shared < 0) shared = sight[0];
    const I4 differs = sight != shared;
    mixed |= (differs[0] | differs[1] | differs[2] | differs[3]) != 0;
    const I4 was{sights[ids[i]], sights[ids[i + 1]], sights[ids[i + 2]], sights[ids[i + 3]]};
    const I4 changed = sight != was;
    if (!(changed[0] | changed[1] | changed[2] | changed[3])) continue;
    for (std::size_t lane = 0; lane < 4; ++lane)
      if (changed[lane]) Place(ids[i + lane], false, out);
  }
  for (; i < n; ++i) {
    std::uint8_t lod = 0;
    const bool inView = InSight(ids[i], lod);
    const std::uint8_t sight = Sight(inView, lod);
    if (shared < 0) shared = sight;
    mixed |= sight != shared;
    if (sight != sights[ids[i]]) Place(ids[i], false, out);
  }
  return mixed || shared < 0 ? SightGrid::kUnknown : static_cast<std::uint8_t>(shared);
}

void DrawCache::Place(std::uint32_t id, bool changed, RenderFrame& out) {
  Entry& e = _entries[id];
  bool inView = false;
  std::uint8_t lod = 0;
  std::int32_t bucket = kNone;
  if (e.drawn) {
    inView = InSight(id, lod);
    if (inView) {
      const std::int32_t shapeLod = static_cast<std::int32_t>(e.shape) * kLods + lod;
      bucket = e.outside ? kBackdropBuckets + shapeLod : e.transparent ? kTransparentBucket : shapeLod;
    }
  }
  const bool culled = e.drawn && !inView;
  if (culled != e.counted) {
    e.counted = culled;
    culled ? ++_culled : --_culled;
  }
  // Far-off things cast no shadow: the group's shadow changes when that does.
  const bool shadowed = inView && lod + 1 < kLods;
  if (shadowed != (e.inView && e.lod + 1 < kLods)) QueueGroup(e.group);
  e.inView = inView;
  e.lod = lod;
  _sight[id] = Sight(inView, lod);
  if (bucket != e.bucket) {
    Unlist(e, out);
    List(id, bucket, out);
  } else if (changed && bucket != kNone && bucket != kTransparentBucket) {
    (*ListOf(bucket, out))[e.slot] = _instances[id];
  }
}

std::vector<DrawInstance>* DrawCache::ListOf(std::int32_t bucket, RenderFrame& out) {
  if (bucket < 0 || bucket >= kTransparentBucket) return nullptr;
  auto& lists = bucket < kBackdropBuckets ? out.opaque : out.backdrop;
  const std::int32_t shapeLod = bucket % kBackdropBuckets;
  return &lists[static_cast<std::size_t>(shapeLod / kLods)][static_cast<std::size_t>(shapeLod % kLods)];
}

void DrawCache::Unlist(Entry& e, RenderFrame& out) {
  if (e.bucket == kNone) return;
  auto& owners = _owners[static_cast<std::size_t>(e.bucket)];
  // The last one takes the freed place.
  const std::uint32_t last = owners.back();
  owners[e.slot] = last;
  _entries[last].slot = e.slot;
  owners.pop_back();
  if (std::vector<DrawInstance>* list = ListOf(e.bucket, out)) {
    (*list)[e.slot] = list->back();
    list->pop_back();
  }
  e.bucket = kNone;
}

void DrawCache::List(std::uint32_t id, std::int32_t bucket, RenderFrame& out) {
  Entry& e = _entries[id];
  e.bucket = bucket;
  if (bucket == kNone) return;
  auto& owners = _owners[static_cast<std::size_t>(bucket)];
  e.slot = static_cast<std::uint32_t>(owners.size());
  owners.push_back(id);
  if (std::vector<DrawInstance>* list = ListOf(bucket, out)) list->push_back(_instances[id]);
}

// ---- Grounds and shadows -------------------------------------------------------------------

void DrawCache::MakeGrounds(RenderFrame& out) const {
  out.grounds.clear();
  for (std::uint32_t id : _grounds) {
    const GroundRenderer& ground = *_entries[id].ground;
    if (!Live(ground) || !ground.Visible()) continue;
    GroundDraw g;
    g.shape = ground.Shape();
    if (!PlaceInstance(ground.GetTransform(), g.instance)) continue;
    FinishInstance(ground.GetMaterial(), g.instance);
    g.pattern = ground.pattern;
    g.checkerColor = ground.checkerColor;
    g.checkerSize = ground.checkerSize > 0.0f ? ground.checkerSize : 1.0f;
    // Bounds of the (axis-aligned) ground from its eight corners.
    const glm::vec3 h = PrimitiveHalfExtents(ground.Shape());
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      const glm::vec3 w = glm::vec3(g.instance.model * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    g.topY = hi.y;
    g.minXZ = {lo.x, lo.z};
    g.maxXZ = {hi.x, hi.z};
    out.grounds.push_back(g);
  }
}

void DrawCache::JoinGroup(std::uint32_t id) {
  Entry& e = _entries[id];
  const Transform* key = e.transform->Parent() ? e.transform->Parent() : e.transform;
  auto [it, added] = _groupOf.try_emplace(key, kNone);
  if (added) {
    if (!_freeGroups.empty()) {
      it->second = _freeGroups.back();
      _freeGroups.pop_back();
    } else {
      it->second = static_cast<std::int32_t>(_groups.size());
      _groups.emplace_back();
    }
    Group& g = _groups[static_cast<std::size_t>(it->second)];
    g.key = key;
    g.members.clear();
  }
  e.group = it->second;
  _groups[static_cast<std::size_t>(e.group)].members.push_back(id);
  QueueGroup(e.group);
}

void DrawCache::LeaveGroup(std::uint32_t id) {
  Entry& e = _entries[id];
  if (e.group == kNone) return;
  Group& g = _groups[static_cast<std::size_t>(e.group)];
  std::erase(g.members, id);
  QueueGroup(e.group);
  if (g.members.empty()) {
    _groupOf.erase(g.key);
    g.key = nullptr;
    _freeGroups.push_back(e.group);
  }
  e.group = kNone;
}

void DrawCache::QueueGroup(std::int32_t group) {
  if (group == kNone) return;
  Group& g = _groups[static_cast<std::size_t>(group)];
  if (g.queued) return;
  g.queued = true;
  _groupQueue.push_back(group);
}

void DrawCache::DropShadows(std::int32_t group, RenderFrame& out) {
  Group& g = _groups[static_cast<std::size_t>(group)];
  for (std::uint32_t slot : g.slots) {
    // The last shadow takes the freed place; its group learns where it went.
    const auto last = static_cast<std::uint32_t>(out.shadows.size() - 1);
    if (slot != last) {
      out.shadows[slot] = out.shadows[last];
      const std::int32_t mover = _shadowOwner[last];
      _shadowOwner[slot] = mover;
      for (std::uint32_t& s : _groups[static_cast<std::size_t>(mover)].slots)
        if (s == last) s = slot;
    }
    out.shadows.pop_back();
    _shadowOwner.pop_back();
  }
  g.slots.clear();
}

void DrawCache::MakeShadows(const Group& group, const RenderFrame& out, std::vector<ShadowBlob>& blobs) const {
  blobs.clear();
  if (!group.key) return;
  auto emit = [&](const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 center = (lo + hi) * 0.5f;
    const glm::vec3 half = (hi - lo) * 0.5f;
    float groundY = 0.0f;
    if (!GroundHeightAt(out.grounds, {center.x, center.z}, groundY)) return;
    const float bottom = center.y - half.y;
    const glm::vec2 radii = glm::vec2(half.x, half.z) * 1.1f;
    const float radius = std::max(radii.x, radii.y);
    const float height = bottom - groundY;
    // Nothing below the ground casts on it (fallen into a hole), and the shadow fades as
    // its caster rises.
    if (height < -0.05f || radius <= 0.0f) return;
    const float fade = 1.0f - std::clamp(height / (4.0f * radius + 1.0f), 0.0f, 1.0f);
    if (fade <= 0.0f) return;
    blobs.push_back({{center.x, groundY, center.z}, radii, 0.28f * fade});
  };
  bool open = false;
  glm::vec3 groupLo{0.0f}, groupHi{0.0f};
  for (std::uint32_t id : group.members) {
    const Entry& e = _entries[id];
    if (!e.drawn || !e.inView || !e.castShadow || e.lod + 1 >= kLods) continue;
    // The parts of one thing (children of one object, touching) cast one shadow together,
    // or their overlapping shadows would pile up into dark spots.
    const glm::vec3 lo = e.center - e.half, hi = e.center + e.half;
    const glm::vec3 slack = e.half * 0.1f;
    if (open && e.transform->Parent() && glm::all(glm::lessThanEqual(groupLo, hi + slack)) &&
        glm::all(glm::lessThanEqual(lo - slack, groupHi))) {
      groupLo = glm::min(groupLo, lo);
      groupHi = glm::max(groupHi, hi);
      continue;
    }
    if (open) emit(groupLo, groupHi);
    open = true;
    groupLo = lo;
    groupHi = hi;
  }
  if (open) emit(groupLo, groupHi);
}

}  // namespace engine::detail
