/*
 * Drives the same scripted course in two separate worlds and compares the truck after each frame
 * bit by bit. The inputs depend on the frame number alone, so any difference comes from the
 * simulation itself. Two further checks make sure that the truck moved and sank, since two idle
 * runs would match as well.
 */
#include <cstring>
#include <vector>

#include "engine/vehicle/GroundMaterial.h"
#include "tests/game/truck/TruckFixture.h"

namespace game::testing {
namespace {

/// Everything about the truck that one step decides, as raw bits.
struct Sample {
  th::Vector3 position;
  th::Quaternion rotation;
  float heat, radius, drag, rpm;
  int gear;
  // Comparing raw bytes is stricter than comparing floats: 0 and -0 differ. It would also read
  // padding, so new fields must leave no gaps in the struct.
  bool operator==(const Sample& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

class Determinism : public TruckWorld {
protected:
  /// Drives the game's truck (lever, 2x/4x, pedals, steering) across mud for 30 s.
  std::vector<Sample> drive() {
    th::TerrainCollider& g = ground(3);
    auto& mud = g.gameObject().addComponent<th::GroundMaterial>();
    mud.forwardStiffness = 0.6f;
    mud.sidewaysStiffness = 0.8f;
    TruckDef def;
    def.extraRearAxle = true;
    truck(def);
    settle();
    std::vector<Sample> samples;
    for (int frame = 0; frame < 30 * 60; ++frame) {
      // Time is derived from the frame number, not summed up. The switches fall at 0, 10 and 20 s,
      // and braking replaces the throttle at 25 s.
      const float t = static_cast<float>(frame) / 60;
      if (frame == 0) car().GearKnob(TRK_CarControllerV3::kLeverDrive);
      if (frame == 600) car().ChangeWheel(TRK_CarControllerV3::kDrive4x);
      if (frame == 1200) car().GearKnob(TRK_CarControllerV3::kLeverReverse);
      car().gasInput = t < 25 ? 0.8f : 0;
      car().brakeInput = t >= 25 ? 1 : 0;
      car().steerInput = std::sin(t * 0.7f);
      tw.frames(1);
      const auto* body = car().body();
      // The pose comes from the last physics step rather than from the transform used for display.
      samples.push_back({body->steppedPosition(), body->steppedRotation(), car().EngineHeat, wheel(2).radius,
                         body->drag, wheel(2).rpm(), car().currentGear});
    }
    return samples;
  }
};

TEST(TruckDeterminism, TwoRunsOfOneScriptAreBitIdentical) {
  // Opens the protected drive and fills in TestBody, so the fixture can be created by hand, twice
  // in one test.
  struct Run : Determinism {
    using Determinism::drive;
    float startRadius() { return built.wheels[2]->mud.startRadius; }
    void TestBody() override {}
  };
  // Both worlds exist together and run one after the other, so state left over from the first run
  // would show up in the second.
  Run first, second;
  const std::vector<Sample> a = first.drive();
  const std::vector<Sample> b = second.drive();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_LT(a.back().radius, first.startRadius()) << "the wheels sank into the mud";
  EXPECT_GT(th::Vector3::distance(a.front().position, a.back().position), 10) << "the script drives the truck";
  for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(a[i] == b[i]) << "runs part at frame " << i;
}

}  // namespace
}  // namespace game::testing
