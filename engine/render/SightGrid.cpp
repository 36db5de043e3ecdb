#include "engine/render/SightGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// Beyond this a cell's coordinates would not fit; such entries go with the large ones.
constexpr float kFarthest = 1e6f;
// An entry's own test sums a few products in single precision: its error is a few units in
// the last place of the largest term. A bin's test widens every bound by far more than that.
constexpr double kSlack = 1e-5;
// Cells per block side, as a shift of cell coordinates.
constexpr int kBlockShift = 2;

std::uint64_t PackKey(std::int32_t x, std::int32_t z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

/// Quarter octaves of the radius: the entries of one bin differ in size by less than a fifth,
/// so a change of detail crosses a bin only where it crosses its cell.
std::int32_t SizeClass(float radius) {
  const float r = std::max(radius, 1e-20f);
  return static_cast<std::int32_t>(std::floor(std::log2(r) * 4.0f));
}

}  // namespace

void SightGrid::Clear() {
  _cells.clear();
  _cellAt.clear();
  _blocks.clear();
  _blockAt.clear();
  _dirty.clear();
  _dirtyBlocks.clear();
  _slots.clear();
  _loose = Bin{};
  _lastCell = kNone;
}

std::int32_t SightGrid::CellAt(std::int32_t cx, std::int32_t cz) {
  // The parts of one thing come one after another, in one cell.
  const std::uint64_t key = PackKey(cx, cz);
  if (_lastCell != kNone && key == _lastKey) return _lastCell;
  auto [it, added] = _cellAt.try_emplace(key, static_cast<std::int32_t>(_cells.size()));
  _lastKey = key;
  _lastCell = it->second;
  if (!added) return it->second;
  // Arithmetic shifts: a block's cells are the same whatever the sign of their coordinates.
  auto [at, newBlock] =
      _blockAt.try_emplace(PackKey(cx >> kBlockShift, cz >> kBlockShift), static_cast<std::int32_t>(_blocks.size()));
  if (newBlock) _blocks.emplace_back();
  _blocks[static_cast<std::size_t>(at->second)].cells.push_back(it->second);
  _cells.emplace_back().block = at->second;
  return it->second;
}

void SightGrid::Touch(std::int32_t cellIndex, bool joined) {
  Cell& cell = _cells[static_cast<std::size_t>(cellIndex)];
  if (!cell.dirty) {
    cell.dirty = true;
    _dirty.push_back(cellIndex);
  }
  Block& block = _blocks[static_cast<std::size_t>(cell.block)];
  // One that leaves keeps the others' answer; one that joins may have another.
  if (joined) block.allOut = false;
  if (!block.dirty) {
    block.dirty = true;
    _dirtyBlocks.push_back(cell.block);
  }
}

void SightGrid::Keep(std::uint32_t id, const glm::vec3& center, float radius) {
  if (_slots.size() <= id) _slots.resize(id + 1);
  const bool loose = !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) ||
                     !std::isfinite(radius) || radius > 0.5f * kCellSize || std::abs(center.x) > kFarthest ||
                     std::abs(center.z) > kFarthest;
  Slot target;
  if (loose) {
    target.cell = kLoose;
  } else {
    target.cell = CellAt(static_cast<std::int32_t>(std::floor(center.x / kCellSize)),
                         static_cast<std::int32_t>(std::floor(center.z / kCellSize)));
    Cell& cell = _cells[static_cast<std::size_t>(target.cell)];
    const std::int32_t sizeClass = SizeClass(radius);
    const auto found = std::find_if(cell.bins.begin(), cell.bins.end(),
                                    [sizeClass](const Bin& b) { return b.sizeClass == sizeClass; });
    target.bin = static_cast<std::int32_t>(found - cell.bins.begin());
    if (found == cell.bins.end()) cell.bins.emplace_back().sizeClass = sizeClass;
  }
  Slot& slot = _slots[id];
  if (slot.cell != target.cell || slot.bin != target.bin) {
    Forget(id);
    Bin& bin = BinOf(target);
    target.pos = static_cast<std::uint32_t>(bin.ids.size());
    bin.ids.push_back(id);
    bin.x.push_back(0.0f), bin.y.push_back(0.0f), bin.z.push_back(0.0f), bin.radius.push_back(0.0f);
    if (target.cell != kLoose) ++_cells[static_cast<std::size_t>(target.cell)].count;
    slot = target;
  }
  Bin& bin = BinOf(slot);
  bin.x[slot.pos] = center.x, bin.y[slot.pos] = center.y, bin.z[slot.pos] = center.z, bin.radius[slot.pos] = radius;
  bin.sight = kUnknown;
  if (slot.cell != kLoose) Touch(slot.cell, true);
}

void SightGrid::Forget(std::uint32_t id) {
  if (id >= _slots.size() || _slots[id].cell == kNone) return;
  const Slot slot = _slots[id];
  Bin& bin = BinOf(slot);
  // The last one takes the freed place.
  const std::uint32_t last = bin.ids.back();
  bin.ids[slot.pos] = last, bin.x[slot.pos] = bin.x.back(), bin.y[slot.pos] = bin.y.back();
  bin.z[slot.pos] = bin.z.back(), bin.radius[slot.pos] = bin.radius.back();
  _slots[last].pos = slot.pos;
  bin.ids.pop_back(), bin.x.pop_back(), bin.y.pop_back(), bin.z.pop_back(), bin.radius.pop_back();
  if (slot.cell != kLoose) {
    --_cells[static_cast<std::size_t>(slot.cell)].count;
    Touch(slot.cell, false);  // its bounds only shrink: measured again for a closer fit
  }
  _slots[id] = Slot{};
}

void SightGrid::Measure(Cell& cell) {
  cell.dirty = false;
  cell.lo = glm::vec3(std::numeric_limits<float>::max());
  cell.hi = -cell.lo;
  cell.maxRadius = 0.0f;
  for (Bin& bin : cell.bins) {
    if (bin.ids.empty()) continue;
    // One coordinate at a time: plain loops the compiler runs several entries at a time.
    const auto span = [](const std::vector<float>& v, float& lo, float& hi) {
      float l = lo, h = hi;
      for (float f : v) l = std::min(l, f), h = std::max(h, f);
      lo = l, hi = h;
    };
    bin.minRadius = std::numeric_limits<float>::max();
    bin.maxRadius = 0.0f;
    span(bin.radius, bin.minRadius, bin.maxRadius);
    cell.maxRadius = std::max(cell.maxRadius, bin.maxRadius);
    span(bin.x, cell.lo.x, cell.hi.x);
    span(bin.y, cell.lo.y, cell.hi.y);
    span(bin.z, cell.lo.z, cell.hi.z);
  }
}

void SightGrid::Measure(Block& block) {
  block.dirty = false;
  block.empty = true;
  block.lo = glm::vec3(std::numeric_limits<float>::max());
  block.hi = -block.lo;
  block.maxRadius = 0.0f;
  for (std::int32_t c : block.cells) {
    const Cell& cell = _cells[static_cast<std::size_t>(c)];
    if (cell.count == 0) continue;
    block.empty = false;
    block.lo = glm::min(block.lo, cell.lo);
    block.hi = glm::max(block.hi, cell.hi);
    block.maxRadius = std::max(block.maxRadius, cell.maxRadius);
  }
}

SightGrid::Reach SightGrid::ReachOf(const View& view, const glm::vec3& lo, const glm::vec3& hi) {
  // In double precision, over the box of the centres.
  const glm::dvec3 low(lo), high(hi);
  const glm::dvec3 mid = (low + high) * 0.5, half = (high - low) * 0.5;
  const glm::dvec3 size = glm::max(glm::abs(low), glm::abs(high));
  const auto range = [&](const glm::vec4& p, double& least, double& most) {
    const glm::dvec3 n(p);
    const double at = glm::dot(n, mid) + static_cast<double>(p.w);
    const double spread = glm::dot(glm::abs(n), half);
    const double slack = kSlack * (glm::dot(glm::abs(n), size) + std::abs(static_cast<double>(p.w)));
    least = at - spread - slack;
    most = at + spread + slack;
  };
  Reach r{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0.0, 0.0};
  for (const glm::vec4& p : view.planes) {
    double least = 0.0, most = 0.0;
    range(p, least, most);
    r.leastHigh = std::min(r.leastHigh, most);
    r.leastLow = std::min(r.leastLow, least);
  }
  double least = 0.0, most = 0.0;
  range(view.depthRow, least, most);
  r.nearDepth = -most;  // the row gives the depth negated
  r.farDepth = -least;
  return r;
}

void SightGrid::Uncertain(const View& view, std::vector<Bin*>& out) {
  out.clear();
  for (std::int32_t c : _dirty) Measure(_cells[static_cast<std::size_t>(c)]);
  _dirty.clear();
  for (std::int32_t b : _dirtyBlocks) Measure(_blocks[static_cast<std::size_t>(b)]);
  _dirtyBlocks.clear();
  if (!_loose.ids.empty()) out.push_back(&_loose);

  for (Block& block : _blocks) {
    if (block.empty) continue;
    // Wholly outside one plane: its entries are out of view, as they were at their last test
    // when it says so.
    const bool outside = ReachOf(view, block.lo, block.hi).leastHigh < -static_cast<double>(block.maxRadius);
    if (outside && block.allOut) continue;
    for (std::int32_t c : block.cells) {
      Cell& cell = _cells[static_cast<std::size_t>(c)];
      if (cell.count != 0) Visit(view, cell, out);
    }
    // What was sent to be tested comes out of it with its new answer: out of view, for a
    // block wholly outside.
    block.allOut = outside;
  }
}

void SightGrid::Visit(const View& view, Cell& cell, std::vector<Bin*>& out) {
  const Reach reach = ReachOf(view, cell.lo, cell.hi);
  const double focal = view.focal;
  // Wholly inside, in front of the nearest depth the test clamps to: one detail for all
  // when the range of screen radii falls between two thresholds.
  const bool ahead = focal > 0.0 && reach.nearDepth > 2e-3;
  const double farScale = ahead ? focal / reach.farDepth * (1.0 - kSlack) : 0.0;
  const double nearScale = ahead ? focal / reach.nearDepth * (1.0 + kSlack) : 0.0;
  for (Bin& bin : cell.bins) {
    if (bin.ids.empty()) continue;
    const double minR = bin.minRadius, maxR = bin.maxRadius;
    // Out of view for all: one plane leaves every one of them outside.
    if (reach.leastHigh < -maxR) {
      if (bin.sight != 0) out.push_back(&bin);
      continue;
    }
    if (ahead && reach.leastLow >= -minR) {
      const double smallest = minR * farScale, largest = maxR * nearScale;
      std::uint8_t lod = 0;
      bool one = true;
      for (float t : view.detailRadii) {
        if (largest <= t)
          ++lod;
        else if (smallest < t)
          one = false;
      }
      if (one && bin.sight == static_cast<std::uint8_t>(1 | (lod << 1))) continue;
    }
    out.push_back(&bin);
  }
}

}  // namespace engine::detail
