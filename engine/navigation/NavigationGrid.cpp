/*
 * Divides a rectangle of ground into open and blocked cells and finds walking paths over them.
 * Build probes physics for each cell and does not keep the physics world, so obstacles moved
 * afterwards leave the cells as they were. FindPath runs A* over the cells, then uses LineClear to
 * drop the corners a straight walk can skip.
 */
#include "engine/navigation/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void NavigationGrid::Build(PhysicsWorld& physics, const NavigationGridSettings& settings) {
  _settings = settings;
  // The minimum keeps the divisions by cell size away from zero. Rounding up below covers the
  // whole area: 10.1 units in cells of 0.5 make 21 columns.
  _settings.cellSize = std::max(settings.cellSize, 0.05f);
  _columns = std::max(1, static_cast<int>(std::ceil(settings.size.x / _settings.cellSize)));
  _rows = std::max(1, static_cast<int>(std::ceil(settings.size.y / _settings.cellSize)));
  _blocked.assign(static_cast<std::size_t>(_columns) * _rows, 0);
  // A column is probed with spheres stacked up to the agent's height, each as wide as the
  // clearance plus half a cell, so a cell is open only where the whole agent fits.
  const float radius = _settings.agentRadius + _settings.cellSize * 0.5f;
  // With agent radius 0.5, cell size 0.5 and height 2, each sphere has radius 0.75, and 2 / 1.5
  // rounds up to two probes, centred 0.76 and 2.26 above groundY. The extra 0.01 keeps the lowest
  // one off a floor lying at groundY.
  const int probes = std::max(1, static_cast<int>(std::ceil(_settings.agentHeight / (2.0f * radius))));
  for (int cz = 0; cz < _rows; ++cz) {
    for (int cx = 0; cx < _columns; ++cx) {
      const glm::vec3 c = CenterOf(cx, cz);
      for (int i = 0; i < probes && !_blocked[Index(cx, cz)]; ++i) {
        const glm::vec3 at(c.x, _settings.groundY + radius + 0.01f + 2.0f * radius * static_cast<float>(i), c.z);
        if (!physics.OverlapSphere(at, radius, _settings.obstacles).empty()) _blocked[Index(cx, cz)] = 1;
      }
    }
  }
}

int NavigationGrid::BlockedCount() const { return static_cast<int>(std::count(_blocked.begin(), _blocked.end(), 1)); }

glm::ivec2 NavigationGrid::CellOf(const glm::vec3& p) const {
  // floor matters left of the minimum: an offset of -0.2 in cells of 0.5 gives -1, where a bare
  // cast would give 0 and land in the first cell. The y of the 2D settings holds world z.
  return {static_cast<int>(std::floor((p.x - _settings.min.x) / _settings.cellSize)),
          static_cast<int>(std::floor((p.z - _settings.min.y) / _settings.cellSize))};
}

glm::vec3 NavigationGrid::CenterOf(int cx, int cz) const {
  return {_settings.min.x + (static_cast<float>(cx) + 0.5f) * _settings.cellSize, _settings.groundY,
          _settings.min.y + (static_cast<float>(cz) + 0.5f) * _settings.cellSize};
}

bool NavigationGrid::Walkable(const glm::vec3& point) const {
  const glm::ivec2 c = CellOf(point);
  return Open(c.x, c.y);
}

bool NavigationGrid::LineClear(const glm::vec3& a, const glm::vec3& b) const {
  const glm::vec2 d(b.x - a.x, b.z - a.z);
  const float length = glm::length(d);
  // Samples lie at most a quarter cell apart, both ends included: length 1 in cells of 0.5 takes 8
  // steps and 9 samples. At least one step avoids dividing by zero when the points coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (_settings.cellSize * 0.25f))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!Walkable(glm::vec3(a.x + d.x * t, 0.0f, a.z + d.y * t))) return false;
  }
  return true;
}

std::vector<glm::vec3> NavigationGrid::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  const glm::ivec2 s = CellOf(from), g = CellOf(to);
  // An empty result means no path; a successful one starts at from and ends at to, both set to
  // groundY.
  if (!Open(s.x, s.y) || !Open(g.x, g.y)) return {};
  const std::size_t n = _blocked.size();
  std::vector<float> cost(n, INFINITY);
  std::vector<int> parent(n, -1);
  std::vector<std::uint8_t> closed(n, 0);
  using Entry = std::pair<float, int>;  // (estimate, cell index)
  // std::greater puts the smallest estimate on top.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto heuristic = [&](int cx, int cz) {
    const float dx = static_cast<float>(std::abs(cx - g.x)), dz = static_cast<float>(std::abs(cz - g.y));
    // Diagonal steps replace pairs of straight ones: 3 by 1 cells gives 4 - 0.586 = 3.414, one
    // diagonal and two straight steps. It never exceeds the true cost, which A* needs to find a
    // shortest route.
    return (dx + dz) + (1.41421356f - 2.0f) * std::min(dx, dz);  // octile distance in cells
  };
  const int start = static_cast<int>(Index(s.x, s.y)), goal = static_cast<int>(Index(g.x, g.y));
  cost[start] = 0.0f;
  open.push({heuristic(s.x, s.y), start});
  while (!open.empty()) {
    const int current = open.top().second;
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up, so older entries are skipped
    // here.
    if (closed[current]) continue;
    closed[current] = 1;
    if (current == goal) break;
    // Undoes the row-by-row cell index: with 10 columns, 23 is column 3, row 2.
    const int cx = current % _columns, cz = current / _columns;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !Open(cx + dx, cz + dz)) continue;
        // Careful: a diagonal step between two blocked sides would slip through a corner.
        if (dx != 0 && dz != 0 && (!Open(cx + dx, cz) || !Open(cx, cz + dz))) continue;
        const int next = static_cast<int>(Index(cx + dx, cz + dz));
        const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
        if (cost[current] + step < cost[next]) {
          cost[next] = cost[current] + step;
          parent[next] = current;
          open.push({cost[next] + heuristic(cx + dx, cz + dz), next});
        }
      }
    }
  }
  // The queue ran dry before reaching the goal, so the two cells are not connected.
  if (!closed[goal]) return {};

  std::vector<glm::vec3> cells;
  // Follows parents back from the goal and leaves out the start cell. When both points share a
  // cell, this adds nothing.
  for (int c = goal; c != start; c = parent[c]) cells.push_back(CenterOf(c % _columns, c / _columns));
  std::reverse(cells.begin(), cells.end());
  // Keep only the corners that a straight walk cannot skip.
  std::vector<glm::vec3> path{glm::vec3(from.x, _settings.groundY, from.z)};
  // The exact target follows the goal cell's centre, so the path does not end at the centre.
  cells.push_back(glm::vec3(to.x, _settings.groundY, to.z));
  std::size_t i = 0;
  while (i < cells.size()) {
    // Falls back to the very next cell when no line is clear, so the loop always advances.
    std::size_t far = i;
    // Tries the farthest cell first. With five cells, if the last is hidden and index 3 is clear,
    // index 3 becomes the next corner and the search resumes at 4.
    for (std::size_t j = cells.size(); j-- > i;) {
      if (LineClear(path.back(), cells[j])) {
        far = j;
        break;
      }
    }
    path.push_back(cells[far]);
    i = far + 1;
  }
  return path;
}

}  // namespace engine
