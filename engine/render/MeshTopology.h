#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"

namespace th {

/// True when the triangles enclose a volume and face out of it: every edge, with corners at the
/// same position taken as one (our faceted meshes give each triangle vertices of its own), is run
/// by exactly two triangles in opposite directions, and (b - a) x (c - a) points outwards (the
/// enclosed volume is positive). Zero-length edges' triangles draw nothing and are left out; no
/// triangles at all is not closed. Such a surface's back faces are never seen from outside.
bool enclosesVolume(std::span<const Vector3> vertices, std::span<const uint32_t> triangles);

}  // namespace th
