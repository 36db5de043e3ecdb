#pragma once
// A walkable grid laid over the ground: cells whose column is free of obstacle colliders
// are walkable, and paths between world points run through walkable cells (8 neighbours,
// no corner cutting past a blocked cell), shortened to straight lines where the line is clear.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

struct NavigationGridSettings {
  glm::vec2 min{-10.0f};  ///< world x, z of the grid's corner
  glm::vec2 size{20.0f};  ///< world extent in x and z
  float cellSize = 0.5f;
  float groundY = 0.0f;      ///< height of the walkable surface
  float agentRadius = 0.4f;  ///< clearance kept from obstacles
  float agentHeight = 1.0f;
  LayerMask obstacles = kAllLayers;
};

class NavigationGrid {
 public:
  /// Marks as blocked every cell whose agent-sized column overlaps a collider on the
  /// obstacle layers (the ground itself must not be on those layers).
  void Build(PhysicsWorld& physics, const NavigationGridSettings& settings);

  bool Walkable(const glm::vec3& point) const;
  /// World-space corners from `from` to `to`, both included; empty when no path exists
  /// (either end off the grid or blocked, or the two parts not connected).
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;

  const NavigationGridSettings& Settings() const { return _settings; }
  int Columns() const { return _columns; }
  int Rows() const { return _rows; }
  int BlockedCount() const;

 private:
  bool InGrid(int cx, int cz) const { return cx >= 0 && cz >= 0 && cx < _columns && cz < _rows; }
  bool Open(int cx, int cz) const { return InGrid(cx, cz) && !_blocked[Index(cx, cz)]; }
  std::size_t Index(int cx, int cz) const { return static_cast<std::size_t>(cz) * _columns + cx; }
  glm::ivec2 CellOf(const glm::vec3& p) const;
  glm::vec3 CenterOf(int cx, int cz) const;
  bool LineClear(const glm::vec3& a, const glm::vec3& b) const;

  NavigationGridSettings _settings;
  int _columns = 0;
  int _rows = 0;
  std::vector<std::uint8_t> _blocked;
};

}  // namespace engine
