/*
 * Exercises the truck controller's rules outside normal driving: failing the stage after lying
 * overturned, applying steering and quality choices to the shared settings, and choosing impact
 * sounds. Rollover tests place the body directly and let game time pass. Impact tests hand the
 * controller a collision built by hand and read the answer from a recorder or from the truck's
 * children, so no real crash is needed. Tables of cases cover the choices, including numbers out
 * of range.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/IKControl.h"
#include "game/truck/SoundPlayer.h"
#include "tests/game/truck/TruckFixture.h"

namespace game::testing {
namespace {

class Rollover : public TruckWorld {
protected:
  /// Turns the truck onto its roof, where it stays.
  void layOnSide() {
    // The height lets the truck rest on its roof instead of starting inside the ground. Speed is
    // cleared as well, so that no earlier motion rolls it on.
    built.body->setPose({0, kRoofHeight, 0}, th::Quaternion::euler(0, 0, 180));
    built.body->setVelocity(th::Vector3::zero());
  }
  void standUp() {
    built.body->setPose({0, 0, 0}, th::Quaternion::identity());
    built.body->setVelocity(th::Vector3::zero());
  }

  static constexpr float kRoofHeight = 2.95f;
};

TEST_F(Rollover, SeparateTiltsAddUpToMoreThanThreeSeconds) {
  ground();
  truck();
  layOnSide();
  // The tilt time adds up over separate falls: 2 s here, nothing while upright, then 0.9 s makes
  // 2.9 and is still below the limit of 3.
  tw.gameSeconds(2);
  EXPECT_NEAR(car().resetTime, 2, 0.05f);
  standUp();
  tw.gameSeconds(1);
  EXPECT_NEAR(car().resetTime, 2, 0.05f) << "righting the truck does not clear the time";
  EXPECT_EQ(stage->failed, 0);
  layOnSide();
  tw.gameSeconds(0.9);
  EXPECT_EQ(stage->failed, 0);
  // At 3.1 s the stage fails once and the count starts again, so about 0.1 s is left in it.
  tw.gameSeconds(0.2);
  EXPECT_EQ(stage->failed, 1);
  EXPECT_LT(car().resetTime, 0.2f);
  EXPECT_NEAR(car().transform().eulerAngles().z, 180, 5) << "the truck is never turned back upright";
}

TEST_F(Rollover, NeedsAutoResetAndADynamicBody) {
  ground();
  truck();
  // The switch and the body's kind are tested one after the other, each alone blocking the count;
  // the truck stays on its roof throughout.
  settings().autoReset = false;
  layOnSide();
  tw.gameSeconds(1);
  EXPECT_EQ(car().resetTime, 0);
  settings().autoReset = true;
  built.body->isKinematic = true;
  tw.gameSeconds(1);
  EXPECT_EQ(car().resetTime, 0);
}

// One row: the number given to SteerMethod and the two flags it must leave in the shared settings.
// Both flags false stands for the remaining method, the buttons.
struct SteerCase {
  int x;
  bool accelerometer;
  bool steeringWheel;
};

class SteerMethods : public TruckWorld, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerMethods, WriteTheSharedSettings) {
  truck();
  // The truck applies the stored steering when it starts, so that has to be over before the call,
  // or it would overwrite the result.
  tw.frames(1);
  const SteerCase c = GetParam();
  car().SteerMethod(c.x);
  EXPECT_EQ(settings().useAccelerometerForSteering, c.accelerometer);
  EXPECT_EQ(settings().useSteeringWheelForSteering, c.steeringWheel);
}

// The numbers 7 and -1 behave like 2: whatever is neither 0 nor 1 selects the accelerometer.
INSTANTIATE_TEST_SUITE_P(Table, SteerMethods,
                         ::testing::Values(SteerCase{0, false, true}, SteerCase{1, false, false}, SteerCase{2, true, false},
                                           SteerCase{7, true, false}, SteerCase{-1, true, false}));

TEST_F(TruckWorld, StoredSteeringAppliesAtStartAndButtonsShowUntilChosen) {
  // The preference is written before the truck exists, because it is read at the start.
  prefs().setInt("Steer", 2);
  truck();
  tw.frames(1);
  EXPECT_TRUE(settings().useAccelerometerForSteering);
  EXPECT_FALSE(settings().steeringChosen) << "until \"Steertimes\" is 1 the controls show the buttons";
  // The count is looked at again on the next SteerMethod call, so the change shows without a
  // restart.
  prefs().setInt("Steertimes", 1);
  car().SteerMethod(0);
  EXPECT_TRUE(settings().steeringChosen);
}

struct QualityCase {
  int x;
  bool particles;
  bool figure;
  float farPlane;
  float fogEnd;
};

class Quality : public TruckWorld, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(Quality, SetsEffectsFigureAndView) {
  // The render system, camera, tagged figure and named body mesh are the things Qualiter changes,
  // so they stand in the scene before the truck starts.
  auto& render = tw->addSystem<th::RenderSystem>();
  auto& camera = tw->createObject("Main Camera").addComponent<th::Camera>();
  th::GameObject& figure = tw->createObject("Figure");
  figure.setTag("Driver");
  auto& ik = figure.addComponent<IKControl>();
  th::GameObject& body = tw->createObject("Dalko_Decimated");
  truck();
  tw.frames(1);
  const QualityCase c = GetParam();
  ik.ikActive = !c.figure;  // so every case shows the switch
  car().Qualiter(c.x);
  EXPECT_EQ(settings().dontUseAnyParticleEffects, !c.particles);
  EXPECT_EQ(figure.activeSelf(), c.figure);
  EXPECT_EQ(ik.ikActive, c.figure);
  EXPECT_EQ(body.activeSelf(), c.figure);
  EXPECT_EQ(camera.farClipPlane(), c.farPlane);
  EXPECT_EQ(render.settings().fogEnd, c.fogEnd);
}

// Fog ends 2 short of the far plane in each row, so objects are hidden before they are cut off.
// Values outside 0 to 3 act as 3, and the figure disappears only at 0.
INSTANTIATE_TEST_SUITE_P(Table, Quality,
                         ::testing::Values(QualityCase{0, false, false, 20, 18}, QualityCase{1, false, true, 30, 28},
                                           QualityCase{2, true, true, 30, 28}, QualityCase{3, true, true, 35, 33},
                                           QualityCase{9, true, true, 35, 33}, QualityCase{-1, true, true, 35, 33}));

TEST_F(TruckWorld, QualityWithoutFigureOrBodyMeshStillApplies) {
  truck();
  tw.frames(1);
  // Neither figure nor body mesh was created here, so the call must get past the failed lookups
  // and still write the setting.
  car().Qualiter(0);
  EXPECT_TRUE(settings().dontUseAnyParticleEffects);
}

/// Records the impact player's requests.
class ImpactRecorder : public th::Behaviour<ImpactRecorder> {
public:
  std::vector<int> played;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    // Returning false marks other messages as not handled; only the sound requests are recorded,
    // in order of arrival.
    if (name != "PlaySound") return false;
    played.push_back(arg.toInt());
    return true;
  }
};

class Impacts : public TruckWorld {
protected:
  // The recorder takes the place of the impact player under the name "Audier" and is there before
  // the first frame. One crash clip is set because impacts without clips stay silent.
  void SetUp() override {
    ground();
    truck();
    audier = &tw->createObject("Audier").addComponent<ImpactRecorder>();
    settings().crashClips = {"Sounds/Crash"};
    tw.frames(1);
  }

  /// What the physics layer reports when the truck's body hits `other` at `speed` m/s.
  void hit(th::GameObject& other, float speed) {
    // The controller is called directly, so its reaction is complete when this returns and no
    // physics step takes part.
    th::Collision collision;
    collision.gameObject = &other;
    collision.collider = other.getComponent<th::Collider>();
    collision.relativeVelocity = {0, 0, speed};
    th::ContactPoint contact;
    contact.thisCollider = built.root->getComponent<th::Collider>();
    contact.otherCollider = collision.collider;
    collision.contacts.push_back(contact);
    car().onCollisionEnter(collision);
  }

  th::GameObject& obstacle(const std::string& name) {
    th::GameObject& o = tw->createObject(name);
    // Far enough in front of the truck that the two do not touch, which leaves the hand-made
    // collision as the sole impact.
    o.transform().setPosition({0, 0, 30});
    o.addComponent<th::BoxCollider>();
    return o;
  }

  int crashSounds() {
    // Counts by name among the truck's children and leaves out objects already removed but still
    // attached.
    int n = 0;
    for (th::Transform* child : built.root->transform().children())
      if (child->gameObject().name() == "Crash Sound AudioSource" && child->gameObject().alive()) ++n;
    return n;
  }

  ImpactRecorder* audier = nullptr;
};

struct ImpactCase {
  const char* name;
  int sound;  // 0 = the crash sound
};

class ImpactNames : public Impacts, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactNames, ChooseTheSoundByName) {
  const ImpactCase c = GetParam();
  hit(obstacle(c.name), 10);
  // The two ways exclude each other: a named material goes to the impact player and makes no crash
  // sound, and the reverse.
  if (c.sound == 0) {
    EXPECT_TRUE(audier->played.empty());
    EXPECT_EQ(crashSounds(), 1);
  } else {
    EXPECT_EQ(audier->played, std::vector<int>{c.sound});
    EXPECT_EQ(crashSounds(), 0);
  }
}

// Wood is tested before stone, as "trunk on rock" gives 2. Case matters: "Tree" and "Rock" match
// nothing and fall back to the crash sound.
INSTANTIATE_TEST_SUITE_P(Table, ImpactNames,
                         ::testing::Values(ImpactCase{"old tree", 2}, ImpactCase{"trunk on rock", 2},
                                           ImpactCase{"woodpile", 2}, ImpactCase{"stack_2", 2},
                                           ImpactCase{"stone", 1}, ImpactCase{"rockface", 1}, ImpactCase{"Tree", 0},
                                           ImpactCase{"Rock", 0}, ImpactCase{"fence", 0}));

TEST_F(Impacts, SoftKnocksAndMissingClipsMakeNoSound) {
  th::GameObject& tree = obstacle("tree");
  // Half the minimum force stays silent even for a name that has a sound.
  hit(tree, car().def.minimumCollisionForce * 0.5f);
  EXPECT_TRUE(audier->played.empty());
  // An empty crash list silences wood as well, although that sound would come from the impact
  // player.
  settings().crashClips.clear();
  hit(tree, 10);
  EXPECT_TRUE(audier->played.empty());
}

TEST_F(Impacts, RigiderObjectsGetABodyAndCrashSoundsGoAway) {
  th::GameObject& crate = obstacle("crate");
  // This tag lets the first hit turn a fixed obstacle into a physical body.
  crate.setTag("Rigider");
  hit(crate, 10);
  EXPECT_NE(crate.getComponent<th::Rigidbody>(), nullptr);
  ASSERT_EQ(crashSounds(), 1);
  // Three seconds in real time are meant to outlast the clip, after which its object goes away.
  tw.realSeconds(3);
  EXPECT_EQ(crashSounds(), 0) << "the crash sound's object is removed when the clip is done";
}

TEST_F(TruckWorld, ImpactPlayerPicksFromItsClipsAndMutesWhenSoundIsOff) {
  truck();
  th::GameObject& holder = tw->createObject("Audier");
  auto& source = holder.addComponent<th::AudioSource>();
  auto& player = holder.addComponent<SoundPlayer>();
  player.Woods = {"Sounds/Wood"};
  tw.frames(1);
  EXPECT_TRUE(source.mute()) << "\"SoundVolume\" is not 1";
  EXPECT_TRUE(tw->log().contains("AudioSource found: Audier"));
  // The player attaches its own object to the truck, although it was created at the top level.
  EXPECT_EQ(holder.transform().parent(), &built.root->transform());
  holder.sendMessage("PlaySound", 2);
  // Muting does not stop the request: the shot is counted although it cannot be heard.
  EXPECT_EQ(source.oneShotCount(), 1u);
  holder.sendMessage("PlaySound", 1);
  EXPECT_EQ(source.oneShotCount(), 1u) << "no stone clips to play";
}

}  // namespace
}  // namespace game::testing
