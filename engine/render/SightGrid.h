#pragma once
// Internal to the draw cache: its entries' bounds binned in square cells of the ground plane,
// and within a cell by size, so that a moving view tests one by one only the entries near an
// edge of the view or a change of detail. A bin the view leaves wholly outside (or wholly
// inside, at one detail for every entry) whose entries all had that answer last time keeps it
// without a test. The tests of a bin are conservative: a bin is skipped only when every one
// of its entries' own tests would give the kept answer, rounding included.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine::detail {

class SightGrid {
 public:
  /// A bin's answer is not known: some entry joined or was placed again since its last test.
  static constexpr std::uint8_t kUnknown = 0xFF;
  /// Side of a cell in world units; larger entries are tested every time.
  static constexpr float kCellSize = 4.0f;

  /// One cell's entries of one size class, their bounds side by side.
  struct Bin {
    std::int32_t sizeClass = 0;
    float minRadius = 0.0f, maxRadius = 0.0f;
    std::uint8_t sight = kUnknown;  ///< the answer all its entries had at their last test
    std::vector<std::uint32_t> ids;
    std::vector<float> x, y, z, radius;
  };
  /// The view as the entries' own test takes it.
  struct View {
    std::array<glm::vec4, 6> planes;  ///< each (unit normal, offset), the inside positive
    glm::vec4 depthRow;               ///< gives a point's depth, negated
    float focal = 1.0f;
    std::array<float, 2> detailRadii;  ///< falling screen radii below which detail drops
  };

  void Clear();
  /// Keeps entry `id` with these bounds (radius >= 0), in the bin it now belongs in; its
  /// bin's answer is then unknown.
  void Keep(std::uint32_t id, const glm::vec3& center, float radius);
  /// Forgets entry `id` (if kept).
  void Forget(std::uint32_t id);
  /// The bins whose entries must be tested one by one for `view`: those whose answer is
  /// unknown or may have changed, and the bin of large or far-off entries.
  void Uncertain(const View& view, std::vector<Bin*>& out);

 private:
  static constexpr std::int32_t kNone = -1;
  static constexpr std::int32_t kLoose = -2;  ///< in the always-tested bin
  struct Slot {
    std::int32_t cell = kNone;
    std::int32_t bin = 0;
    std::uint32_t pos = 0;
  };
  struct Cell {
    glm::vec3 lo{0.0f}, hi{0.0f};  ///< around its entries' centres
    float maxRadius = 0.0f;
    std::size_t count = 0;
    std::int32_t block = kNone;
    bool dirty = false;  ///< bounds to measure again
    std::vector<Bin> bins;
  };
  /// Cells side by side, so that a view leaving them all outside passes them in one test.
  struct Block {
    glm::vec3 lo{0.0f}, hi{0.0f};  ///< around its cells' bounds
    float maxRadius = 0.0f;
    bool empty = true;
    bool dirty = false;
    bool allOut = false;  ///< every entry was out of view at its last test
    std::vector<std::int32_t> cells;
  };
  /// A box of centres against the view: the least of the planes' greatest and least
  /// distances over it, and its range of depths, each widened past rounding.
  struct Reach {
    double leastHigh, leastLow, nearDepth, farDepth;
  };

  Bin& BinOf(const Slot& s) {
    return s.cell == kLoose ? _loose : _cells[static_cast<std::size_t>(s.cell)].bins[static_cast<std::size_t>(s.bin)];
  }
  std::int32_t CellAt(std::int32_t cx, std::int32_t cz);
  void Touch(std::int32_t cell, bool joined);
  void Measure(Cell& cell);
  void Measure(Block& block);
  static Reach ReachOf(const View& view, const glm::vec3& lo, const glm::vec3& hi);
  void Visit(const View& view, Cell& cell, std::vector<Bin*>& out);

  std::vector<Cell> _cells;
  std::unordered_map<std::uint64_t, std::int32_t> _cellAt;  ///< by packed cell coordinates
  std::uint64_t _lastKey = 0;                               ///< the last cell looked up
  std::int32_t _lastCell = kNone;
  std::vector<Block> _blocks;
  std::unordered_map<std::uint64_t, std::int32_t> _blockAt;
  std::vector<std::int32_t> _dirty, _dirtyBlocks;
  std::vector<Slot> _slots;  ///< by entry
  Bin _loose;
};

}  // namespace engine::detail
