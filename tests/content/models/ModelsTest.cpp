/*
 * Checks the mesh builder by its raw geometry and the finished models by their parts, sizes and
 * sharing. The builder tests need no world; the model tests build into a fresh one and read the
 * results back through child names, renderers and world bounds. Sharing is judged by pointer
 * equality: repeated trees must have the same mesh and material, while each truck needs a tyre
 * material of its own. Requests for unknown names must still return something drawable and leave a
 * log line.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/models/Models.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace th {
namespace {

namespace models = content::models;

// The box covers x from 2 to 4 and the cylinder from -3.5 to -2.5, so the sign of x alone tells
// which part a vertex belongs to. The loop relies on that to pick the centre and the expected
// colour.
TEST(MeshBuilder, FacetsPointOutwardAndPartsKeepTheirColours) {
  MeshBuilder b;
  b.box({2, 1, 1}, {{3, 0, 0}}, Color::red());
  b.cylinder(0.5f, 1, 8, {{-3, 0, 0}}, Color::blue());
  const MeshPtr mesh = b.build("Parts");
  // Facets share no vertices: each triangle owns three, which lets it have its own flat normal and
  // colour.
  EXPECT_EQ(b.triangleCount() * 3, mesh->vertexCount());
  EXPECT_EQ(mesh->triangles().size(), mesh->vertexCount()) << "no zero-area pole triangles kept";
  EXPECT_NEAR(mesh->bounds().min().x, -3.5f, 1e-4f);
  EXPECT_NEAR(mesh->bounds().max().x, 4.0f, 1e-4f);
  for (size_t i = 0; i < mesh->vertexCount(); ++i) {
    const Vector3 p = mesh->vertices()[i], n = mesh->normals()[i];
    const Vector3 centre = p.x > 0 ? Vector3{3, 0, 0} : Vector3{-3, 0, 0};
    EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
    // Both parts are convex, so an outward normal has a positive dot product with the offset from
    // the part's centre; a facet wound the wrong way gives a negative one.
    EXPECT_GT(Vector3::dot(n, p - centre), 0) << "outward at vertex " << i;
    EXPECT_EQ(mesh->colors()[i], p.x > 0 ? Color::red() : Color::blue());
  }
}

TEST(MeshBuilder, JitterMovesSharedCornersTogether) {
  MeshBuilder b;
  b.sphere(0.5f, 4, 6, {});
  MeshPtr mesh = b.build("Rock");
  const auto before = mesh->vertices();
  jitterMesh(*mesh, 0.1f, 3);
  bool moved = false;
  for (size_t i = 0; i < before.size(); ++i) {
    moved = moved || Vector3::distance(before[i], mesh->vertices()[i]) > 1e-3f;
    for (size_t j = i + 1; j < before.size(); ++j) {
      // Corners that coincided before the jitter are separate vertices of neighbouring facets.
      // They must receive the same displacement, or the surface splits along their edge.
      if (Vector3::distance(before[i], before[j]) >= 1e-5f) continue;
      ASSERT_LT(Vector3::distance(mesh->vertices()[i], mesh->vertices()[j]), 1e-5f) << "a crack opened";
    }
  }
  // A jitter that did nothing would pass the crack check, so some vertex must have moved by more
  // than 0.001.
  EXPECT_TRUE(moved);
}

class ModelWorld : public ::testing::Test {
protected:
  World world;
};

TEST_F(ModelWorld, TruckHasItsNamedPartsAndOneTyreMaterialPerTruck) {
  GameObject& truck = models::buildTruck(world);
  for (const char* name : {models::parts::kCab, models::parts::kBed, models::parts::kChassis, models::parts::kExhaust,
                           models::parts::kWinch})
    EXPECT_NE(truck.transform().find(name), nullptr) << name;
  EXPECT_NE(truck.transform().find("Exhaust/ExhaustTip"), nullptr);
  EXPECT_NE(truck.transform().find("Winch/Crank"), nullptr);
  const MaterialPtr tyre = models::truckTyreMaterial(truck);
  ASSERT_TRUE(tyre);
  EXPECT_EQ(tyre->shader(), shaders::kTyre);
  EXPECT_TRUE(tyre->hasFloat(props::kBlend));
  ASSERT_TRUE(tyre->mainTexture());
  ASSERT_TRUE(tyre->getTexture(props::kMudTex));
  EXPECT_FALSE(tyre->mainTexture()->empty()) << "TyreClean.png read";
  EXPECT_FALSE(tyre->getTexture(props::kMudTex)->empty()) << "TyreMuddy.png read";
  for (const char* wheel : models::parts::kWheels) {
    Transform* t = truck.transform().find(wheel);
    ASSERT_NE(t, nullptr) << wheel;
    // One material serves all of a truck's wheels, so a single change of its blend shows on each
    // of them.
    EXPECT_EQ(t->gameObject().getComponent<MeshRenderer>()->sharedMaterial(), tyre);
    // With its centre one radius above the root, a wheel just touches the ground at y = 0.
    EXPECT_NEAR(t->localPosition().y, models::TruckSize::kWheelRadius, 1e-5f);
  }
  GameObject& second = models::buildTruck(world);
  EXPECT_NE(models::truckTyreMaterial(second), tyre) << "mud on one truck must not show on the other";

  // The union starts from the cab's bounds, not from a default box that could stretch it. Only
  // direct children are added, so nested pieces such as the crank do not count towards the size.
  Bounds all = truck.transform().find(models::parts::kCab)->gameObject().getComponent<MeshRenderer>()->worldBounds();
  for (Transform* child : truck.transform().children())
    if (auto* r = child->gameObject().getComponent<MeshRenderer>()) all.encapsulate(r->worldBounds());
  EXPECT_NEAR(all.size().z, models::TruckSize::kLength, 0.3f);
  EXPECT_NEAR(all.size().x, models::TruckSize::kWidth, 0.3f);
  EXPECT_NEAR(all.max().y, models::TruckSize::kHeight, 0.4f);
  EXPECT_NEAR(all.min().y, 0, 0.05f) << "tyres touch the ground at the root";
  EXPECT_FALSE(world.log().contains("Models:"));
}

// The second pine is 18 high yet uses the first one's mesh, so height has to come from the
// object's transform and must not be baked into the vertices.
TEST_F(ModelWorld, RepeatedModelsShareMeshesAndMaterialsSoTheyDrawInstanced) {
  GameObject& a = models::buildPine(world, {0, 0, 0});
  GameObject& b = models::buildPine(world, {10, 0, 0}, 18);
  GameObject& birch = models::buildBirch(world, {20, 0, 0});
  auto renderer = [](GameObject& tree, const char* part) {
    return tree.transform().find(part)->gameObject().getComponent<MeshRenderer>();
  };
  for (const char* p : {"Trunk", "Foliage"}) {
    EXPECT_EQ(renderer(a, p)->sharedMesh(), renderer(b, p)->sharedMesh()) << p;
    EXPECT_EQ(renderer(a, p)->sharedMaterial(), renderer(b, p)->sharedMaterial()) << p;
    EXPECT_NE(renderer(a, p)->sharedMesh(), renderer(birch, p)->sharedMesh()) << p;
  }
  EXPECT_NEAR(renderer(b, "Foliage")->worldBounds().max().y, 18, 1.0f) << "height scales the tree";
  EXPECT_NEAR(renderer(a, "Trunk")->worldBounds().min().y, 0, 1e-3f) << "stands on its position";

  std::set<const Mesh*> shapes;
  // Four builds give three distinct addresses because the variant wraps round: 0, 1, 2, then 3 as
  // 0 again.
  for (int v = 0; v < 4; ++v)
    shapes.insert(models::buildRock(world, {0, 0, 30}, 1, v).getComponent<MeshRenderer>()->sharedMesh().get());
  EXPECT_EQ(shapes.size(), 3u) << "three rock shapes; variant 3 repeats the first";
  // The quarter turn about Y lays the log's length along X, so its six metres appear in the x size
  // of the bounds.
  GameObject& log = models::buildLog(world, {0, 0, 40}, Quaternion::euler(0, 90, 0), 6);
  const Bounds lb = log.getComponent<MeshRenderer>()->worldBounds();
  EXPECT_NEAR(lb.size().x, 6, 0.05f) << "turned along X, six metres long";
  EXPECT_NEAR(lb.min().y, 0, 0.05f) << "lies on the ground";
}

TEST_F(ModelWorld, AnUnknownPartOrMaterialIsLoggedAndStillDraws) {
  models::ModelKit& kit = models::ModelKit::of(world);
  // A world keeps one kit, and repeated calls return that same object.
  EXPECT_EQ(&models::ModelKit::of(world), &kit);
  EXPECT_TRUE(kit.mesh("Truck/Spoiler"));
  EXPECT_TRUE(world.log().contains("no model part 'Truck/Spoiler'"));
  EXPECT_EQ(kit.material("Chrome Plated")->shader(), shaders::kLit);
  EXPECT_TRUE(world.log().contains("no material 'Chrome Plated'"));
}

}  // namespace
}  // namespace th
