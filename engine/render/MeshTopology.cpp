#include "engine/render/MeshTopology.h"

#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace th {
namespace {

/// Corners closer than this (metres) are one corner.
constexpr float kWeld = 1e-4f;

using CellKey = std::array<int64_t, 3>;

struct CellHash {
  size_t operator()(const CellKey& k) const {
    const std::hash<int64_t> h;
    return h(k[0]) ^ (h(k[1]) * 0x9E3779B97F4A7C15ull) ^ (h(k[2]) * 0xC2B2AE3D27D4EB4Full);
  }
};

CellKey cellOf(Vector3 p) { return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)}; }

uint64_t edgeKey(uint32_t from, uint32_t to) { return (static_cast<uint64_t>(from) << 32) | to; }

}  // namespace

bool enclosesVolume(std::span<const Vector3> vertices, std::span<const uint32_t> triangles) {
  std::unordered_map<CellKey, uint32_t, CellHash> cornerOfCell;
  cornerOfCell.reserve(vertices.size());
  std::vector<uint32_t> corner(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    corner[i] = cornerOfCell.try_emplace(cellOf(vertices[i]), static_cast<uint32_t>(cornerOfCell.size())).first->second;

  // Each directed edge once; a second run the same way means a fold or a flipped neighbour.
  std::unordered_set<uint64_t> edges;
  edges.reserve(triangles.size());
  // Six times the enclosed volume, positive when the triangles face outwards.
  double volume = 0;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    // Vertices cut back below the triangles' indices leave nothing whole to judge.
    if (triangles[t] >= corner.size() || triangles[t + 1] >= corner.size() || triangles[t + 2] >= corner.size())
      return false;
    const uint32_t a = corner[triangles[t]], b = corner[triangles[t + 1]], c = corner[triangles[t + 2]];
    if (a == b || b == c || c == a) continue;
    const Vector3 p = vertices[triangles[t]], q = vertices[triangles[t + 1]], r = vertices[triangles[t + 2]];
    volume += Vector3::dot(p, Vector3::cross(q, r));
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
      if (!edges.insert(edgeKey(from, to)).second) return false;
  }
  if (edges.empty() || volume <= 0) return false;
  for (const uint64_t edge : edges)
    if (!edges.contains(edgeKey(static_cast<uint32_t>(edge), static_cast<uint32_t>(edge >> 32)))) return false;
  return true;
}

}  // namespace th
