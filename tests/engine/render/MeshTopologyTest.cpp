/*
 * Checks when a Mesh counts as closed, that is, has no open edge and faces outwards. Helpers build
 * damaged or odd meshes from plain ones, a table pairs each mesh with the expected answer, and a
 * second test edits one mesh step by step and asks again after each edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace th {
namespace {

// Drops three indices per triangle from the end. The count must not exceed the triangles present,
// or the unsigned subtraction wraps. The mesh passed in is itself edited and handed back.
MeshPtr withoutLastTriangles(MeshPtr mesh, size_t count) {
  std::vector<uint32_t> t = mesh->triangles();
  t.resize(t.size() - 3 * count);
  mesh->setTriangles(std::move(t));
  return mesh;
}

MeshPtr built() {
  MeshBuilder b;
  b.box({2, 1, 3}, {{0, 1, 0}, Quaternion::euler(0, 30, 0)});
  b.cylinder(0.3f, 2, 7, {{3, 0, 0}, Quaternion::euler(0, 0, 90)});
  b.cone(1, 2, 6, {{0, 4, 0}});
  b.sphere(0.5f, 3, 6, {{-3, 0, 0}});
  return b.build("Parts");
}

MeshPtr insideOut(MeshPtr mesh) {
  std::vector<uint32_t> t = mesh->triangles();
  // Swapping two corners of a triangle reverses its winding. Edges still pair up in opposite
  // directions, so just the facing can tell this mesh from a good one.
  for (size_t i = 0; i < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
  mesh->setTriangles(std::move(t));
  return mesh;
}

MeshPtr foldedSameWay() {
  auto mesh = std::make_shared<Mesh>();
  // A tetrahedron: each edge belongs to two triangles, so counting edge uses without their
  // direction would pass it.
  mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // Two triangles run the edge 0 -> 1 the same way: one of them faces the wrong side.
  mesh->setTriangles({0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 3, 2});
  return mesh;
}

TEST(MeshClosed, SolidsAreClosedAndAnythingWithAnOpenEdgeIsNot) {
  struct Case {
    std::string what;
    MeshPtr mesh;
    bool closed;
  };
  const Case cases[] = {
      {"cube (faces own their corners)", Mesh::cube(), true},
      {"cylinder, caps meeting in one point", Mesh::cylinder(), true},
      {"sphere, poles of zero-area triangles", Mesh::sphere(), true},
      {"posed and tinted parts in one faceted mesh", built(), true},
      {"plane", Mesh::plane(4, 3), false},
      {"cube without one face", withoutLastTriangles(Mesh::cube(), 2), false},
      {"cube without half a face", withoutLastTriangles(Mesh::cube(), 1), false},
      {"a neighbour wound the wrong way", foldedSameWay(), false},
      {"a cube wound inside out", insideOut(Mesh::cube()), false},
      {"no triangles", std::make_shared<Mesh>(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mesh->closed(), c.closed) << c.what;
}

TEST(MeshClosed, FollowsEveryChangeOfTheData) {
  Mesh mesh = *Mesh::cube();
  ASSERT_TRUE(mesh.closed());
  const std::vector<uint32_t> whole = mesh.triangles();
  // Six indices are two triangles, one whole face of the cube.
  mesh.setTriangles({whole.begin(), whole.end() - 6});
  EXPECT_FALSE(mesh.closed()) << "a face taken away";
  mesh.setTriangles(whole);
  EXPECT_TRUE(mesh.closed()) << "the face put back";

  std::vector<Vector3> split = mesh.vertices();
  split[0].x += 0.05f;  // one corner of one face pulled away from its neighbours' copies
  mesh.setVertices(split);
  EXPECT_FALSE(mesh.closed()) << "a gap opened along two edges";
  // Four vertices remain while the indices still reach beyond them, so closed() has to answer
  // without reading past the end.
  mesh.setVertices({split.begin(), split.begin() + 4});
  EXPECT_FALSE(mesh.closed()) << "triangles pointing past the vertices";
}

}  // namespace
}  // namespace th
