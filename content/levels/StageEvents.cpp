/*
 * Builds a stage's scripted objects from plain data, choosing behaviours by comparing strings such
 * as a scene's kind and the stage's weather. buildStageEvents registers the smoke and cart
 * templates first, because the scenes refer to them by path, then adds scenes, winch trees and
 * weather under the stage root. Scenes that end a stage get an inactive finish zone as a child of
 * their trigger. When that zone is enabled, SceneFinish tests where the truck stands and ends the
 * stage through the GameEngine on the canvas. Wheel spray is a separate call, since it needs the
 * truck's wheels.
 */
#include "content/levels/StageEvents.h"

#include <algorithm>
#include <cmath>

#include "content/levels/detail/Ground.h"
#include "content/models/Models.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/scene/Templates.h"
#include "game/stage/GameEngine.h"
#include "game/stage/StageZones.h"
#include "game/story/events/Stage16TruckStop.h"
#include "game/story/events/Stage4TruckStop.h"
#include "game/story/events/Tabela.h"
#include "game/story/events/l2s6zilboz.h"
#include "game/story/events/tutorial_2.h"
#include "game/story/events/tutroail_1.h"
#include "game/terrain/CoverAPI.h"
#include "game/terrain/RainStarter.h"
#include "game/terrain/SandParticler.h"

namespace content::levels {

namespace {

// The smoke and cart paths are registered by addTemplates. The tree template and the crash sound
// have to be provided elsewhere, and without the tree template no winch trees are built.
constexpr const char* kSmokeTemplate = "Effects/Smoke";
constexpr const char* kTrafficTemplate = "Traffic/LogCart";
constexpr const char* kTreeTemplate = "Trees/Pine";
constexpr const char* kCrashSound = "Sounds/Crash";
/// The winch trees are drawn this tall (the physics copy is the truck's length).
constexpr float kWinchTreeHeight = 10;
/// A felled trunk lies this far above the ground, on its branches.
constexpr float kFallenLift = 0.4f;
/// The finish zone a scripted scene switches on is this much larger than its trigger, so the
/// stopped truck stands inside it.
constexpr float kSceneFinishGrowth = 6;
/// Metres the finish of a scene reaches along the track, both ways together.
constexpr float kSceneCoast = 50;
/// Rain and snow cover the stage's track and this many metres around it.
constexpr float kWeatherMargin = 40;
constexpr float kWeatherHeight = 60;
/// Seconds for the first snow to settle on the ground.
constexpr float kSnowSettle = 25;
/// Metres above the path the traffic travels.
constexpr float kTrafficLift = 0.6f;
constexpr float kSignHeight = 2.2f;

const th::Color kSmokeColour{0.25f, 0.25f, 0.27f, 0.6f};
const th::Color kSandColour{0.85f, 0.72f, 0.48f, 0.8f};
// Shared by the settled ground cover and the wheel spray, so both keep the same white.
const th::Color kSnowColour{0.95f, 0.97f, 1.0f, 1};
const th::Color kSignColour{0.85f, 0.62f, 0.2f, 1};
const th::Color kCartColour{0.45f, 0.3f, 0.18f, 1};
const th::Color kFinishColour{0.95f, 0.8f, 0.15f, 1};

// Makes a new material on each call, with no lookup by name, so recolouring one result leaves the
// others alone.
th::MaterialPtr lit(const std::string& name, th::Color colour) {
  auto m = std::make_shared<th::Material>("Lit", name);
  m->setColor(colour);
  return m;
}

// Paths already registered are left as they are, so a second stage in the same world can call this
// again. Without a Templates system nothing is registered.
void addTemplates(th::World& world) {
  auto* templates = world.findSystem<th::Templates>();
  if (!templates) return;
  if (!templates->has(kSmokeTemplate))
    templates->add(kSmokeTemplate, [](th::World&, th::GameObject& root) {
      auto& smoke = root.addComponent<th::ParticleEmitter>();
      smoke.setColor(kSmokeColour);
      // With a lifetime of 3 seconds, 14 puffs a second keep about 42 alive at once.
      smoke.setRate(14);
      smoke.setLifetime(3);
      smoke.setSpeed(1.5f);
      smoke.setSpreadAngle(25);
      smoke.setStartSize(0.6f);
      smoke.setGrowth(0.8f);
      smoke.setGravity(-0.4f);
    });
  if (!templates->has(kTrafficTemplate))
    templates->add(kTrafficTemplate, [](th::World&, th::GameObject& root) {
      th::MeshBuilder cart;
      // The body stands on y = 0 and reaches 1.2. The upper box spans 1.15 to 2.05, sinking 0.05
      // into the body so no gap shows between them.
      cart.box({1.8f, 1.2f, 4}, {{0, 0.6f, 0}});
      cart.box({1.6f, 0.9f, 1.6f}, {{0, 1.6f, 1.1f}});
      root.addComponent<th::MeshRenderer>(cart.build("LogCart"), lit("LogCart", kCartColour));
    });
}

/// The stage's finish, switched on by a scripted scene when it ends: around the scene's trigger.
void sceneFinish(th::World& world, th::GameObject& scene, const ZoneDef& z) {
  // As a child of the scene's object the zone shares its place and heading, so the long side of
  // the box follows the trigger's own z axis. A trigger of 8 x 4 x 6 gives a box of 14 x 16 x 56:
  // 3 m more on each side, 6 m up and down, 25 m each way along.
  th::GameObject& finish = world.createObject("FinishZone", &scene.transform());
  auto& box = finish.addComponent<th::BoxCollider>();
  // Taller too, for a truck on a slope, and long: the truck coasts on after its engine dies.
  box.size = z.size + th::Vector3{kSceneFinishGrowth, 2 * kSceneFinishGrowth, kSceneCoast};
  box.isTrigger = true;
  finish.addComponent<game::LevelFinisher>();
  finish.addComponent<SceneFinish>();
  th::MeshBuilder post;
  // The post stands 1 m outside the trigger's side, still within the enlarged box, which reaches 3
  // m out. The board's centre is 0.3 below the post's top, half its own height, so their tops are
  // flush.
  post.box({0.3f, z.size.y, 0.3f}, {{z.size.x / 2 + 1, 0, 0}});
  post.box({1.6f, 0.6f, 0.3f}, {{z.size.x / 2 + 1, z.size.y / 2 - 0.3f, 0}});
  finish.addComponent<th::MeshRenderer>(post.build("SceneFinish"), lit("SceneFinish", kFinishColour));
  // The zone must start switched off: enabling it is what runs SceneFinish's test, and that
  // belongs to the end of the scene.
  finish.setActive(false);
}

void traffic(th::World& world, const LevelDef& level, th::GameObject& object, const SceneDef& scene) {
  auto& path = object.addComponent<game::Tabela>();
  path.TabelaObjer = th::Template(kTrafficTemplate);
  // Points are appended in the order of the scene's path, which sets the order in Path. An empty
  // path leaves Path empty.
  for (size_t i = 0; i < scene.path.size(); ++i) {
    th::GameObject& point = world.createObject("PathPoint" + std::to_string(i), &object.transform());
    point.transform().setPosition(onGround(level, scene.path[i], kTrafficLift));
    path.Path.emplace_back(point);
  }
  // The sign at the road side: while it is drawn, the traffic runs.
  th::GameObject& sign = world.createObject("TrafficSign", &object.transform());
  th::MeshBuilder board;
  // The post runs from the ground to 2.2 m, and the board is centred on its top, from 1.8 to 2.6
  // m.
  board.box({0.15f, kSignHeight, 0.15f}, {{0, kSignHeight / 2, 0}});
  board.box({1.2f, 0.8f, 0.08f}, {{0, kSignHeight, 0}});
  sign.addComponent<th::MeshRenderer>(board.build("TrafficSign"), lit("TrafficSign", kSignColour));
  sign.addComponent<game::TabelaFoot>();
}

// Every scene gets a trigger volume first, and its kind then decides which behaviour goes on it.
// An unknown kind is not reported: it leaves a bare volume that runs no script.
void scriptedScene(th::World& world, const LevelDef& level, th::Transform& stage, const SceneDef& scene) {
  th::GameObject& object = triggerVolume(world, level, stage, scene.kind, scene.zone);
  if (scene.kind == "tutorial_1") {
    object.addComponent<game::tutroail_1>();
  } else if (scene.kind == "tutorial_2") {
    object.addComponent<game::tutorial_2>();
  } else if (scene.kind == "Stage4TruckStop") {
    object.addComponent<game::Stage4TruckStop>().smoke = th::Template(kSmokeTemplate);
    sceneFinish(world, object, scene.zone);
  } else if (scene.kind == "Stage16TruckStop") {
    object.addComponent<game::Stage16TruckStop>().uralsmoke = th::Template(kSmokeTemplate);
    sceneFinish(world, object, scene.zone);
  } else if (scene.kind == "l2s6zilboz") {
    object.addComponent<th::AudioSource>();
    auto& crash = object.addComponent<game::l2s6zilboz>();
    // Without an audio system crashSound keeps its default, and the rest of the scene is built all
    // the same.
    if (auto* audio = world.findSystem<th::AudioSystem>()) crash.crashSound = audio->loadClip(kCrashSound);
    sceneFinish(world, object, scene.zone);
  } else if (scene.kind == "Tabela") {
    // The sign's visibility drives this scene, not a body entering, so the volume is switched off.
    // The call relies on triggerVolume having put a BoxCollider on the object.
    object.getComponent<th::BoxCollider>()->setEnabled(false);
    traffic(world, level, object, scene);
  } else if (scene.kind == "CarFreer") {
    object.addComponent<game::CarFreer>();
  }
}

/// The trees across the track that the winch must pull away, tagged "Tree" like the forest's.
void winchTrees(th::World& world, const LevelDef& level, th::Transform& stage, const std::vector<WinchTreeDef>& trees) {
  auto* templates = world.findSystem<th::Templates>();
  // Returning before the holder is made means a stage without winch trees has no kWinchTreesObject
  // to find.
  if (trees.empty() || !templates || !templates->has(kTreeTemplate)) return;
  th::GameObject& holder = world.createObject(kWinchTreesObject, &stage);
  for (const WinchTreeDef& t : trees) {
    // The 90 degree roll lays the trunk on its side, and yaw then sets which way it points across
    // the track.
    const th::Quaternion turn = t.fallen ? th::Quaternion::euler(0, t.yaw, 90) : th::Quaternion::euler(0, t.yaw, 0);
    th::GameObject* tree = templates->instantiate(th::Template(kTreeTemplate),
                                                  onGround(level, t.at, t.fallen ? kFallenLift : 0), turn);
    if (!tree) continue;
    // The divisor is the height the template is taken to have at scale one, so 10 / 10 leaves it
    // unscaled, while a kWinchTreeHeight of 15 would scale it by 1.5.
    tree->transform().setLocalScale(th::Vector3::one() * (kWinchTreeHeight / 10));
    tree->transform().setParent(&holder.transform());
  }
}

/// The trackside bounds of the stage, for the zones of its weather.
ZoneDef weatherZone(const LevelDef& level, const StageDef& stage) {
  // The limits start inside out so that the first point replaces both. The start is always among
  // the points, so an empty route still gives a valid zone around it.
  th::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  std::vector<th::Vector2> points = stage.route;
  points.push_back(stage.start);
  for (th::Vector2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  ZoneDef z;
  z.center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  // A Vector2's y is the world's z here. A start at (0, 0) and a route to (100, 300) give a centre
  // of (50, 150) and a size of 180 x 60 x 380.
  z.size = {hi.x - lo.x + 2 * kWeatherMargin, kWeatherHeight, hi.y - lo.y + 2 * kWeatherMargin};
  (void)level;
  return z;
}

// Sand has no branch here because it exists only as wheel spray. Snow without a terrain is
// skipped, though the wheels can still throw it up.
void weather(th::World& world, const LevelDef& level, const StageDef& stage, th::Transform& root,
             th::GameObject* terrain) {
  if (stage.weather == "rain") {
    th::GameObject& rain = triggerVolume(world, level, root, "RainZone", weatherZone(level, stage));
    // Lowers the volume by 15 m, a quarter of its height, so more of it lies below its original
    // centre than above.
    rain.transform().setPosition(rain.transform().position() - th::Vector3{0, kWeatherHeight / 4, 0});
    rain.addComponent<game::RainStarter>();
  } else if (stage.weather == "snow" && terrain) {
    auto& cover = terrain->addComponent<game::CoverAPI>();
    cover.coverTime = kSnowSettle;
    cover.autoStart = true;
    cover.SetColor(kSnowColour.r, kSnowColour.g, kSnowColour.b, kSnowColour.a);
  }
}

}  // namespace

// Gives up quietly if the truck, the box, the finisher or the engine is absent, or if the stage
// was already finished through this zone.
void SceneFinish::onEnable() {
  th::GameObject* truck = world().findWithTag(game::GameEngine::kPlayerTag);
  auto* box = gameObject().getComponent<th::BoxCollider>();
  auto* finisher = gameObject().getComponent<game::LevelFinisher>();
  if (!truck || !box || !finisher || finisher->once) return;
  // Measured in the zone's own space, so a turned zone is tested along its own sides. It is the
  // truck's origin that counts, not its outline: in a box 14 wide it may be up to 7 m off centre.
  const th::Vector3 local = transform().inverseTransformPoint(truck->transform().position()) - box->center;
  if (std::fabs(local.x) > box->size.x / 2 || std::fabs(local.y) > box->size.y / 2 || std::fabs(local.z) > box->size.z / 2)
    return;
  th::GameObject* canvas = world().find(game::GameEngine::kObjectName);
  auto* engine = canvas ? canvas->getComponent<game::GameEngine>() : nullptr;
  if (!engine) return;
  // Set before FinishStage, so enabling the zone again stops at the check above and cannot finish
  // the stage twice.
  finisher->once = true;
  engine->FinishStage();
}

void buildStageEvents(th::World& world, const LevelDef& level, const StageDef& stage, th::GameObject& root,
                      th::GameObject* terrain) {
  // Has to come before the scenes, which store template paths and rely on something being
  // registered under them.
  addTemplates(world);
  for (const SceneDef& scene : stage.scenes) scriptedScene(world, level, root.transform(), scene);
  winchTrees(world, level, root.transform(), stage.winchTrees);
  weather(world, level, stage, root.transform(), terrain);
}

void addWheelWeather(th::World& world, const StageDef& stage, const std::vector<th::GameObject*>& wheels) {
  if (stage.weather != "sand" && stage.weather != "snow") return;
  for (th::GameObject* wheel : wheels) {
    // Parented to the wheel so the spray travels with it. The wheel pointers are used unchecked
    // and must not be null.
    th::GameObject& spray = world.createObject("Spray", &wheel->transform());
    auto& dust = spray.addComponent<th::ParticleEmitter>();
    dust.setColor(stage.weather == "sand" ? kSandColour : kSnowColour);
    dust.setRate(18);
    dust.setLifetime(1.2f);
    dust.setSpeed(2.5f);
    dust.setSpreadAngle(30);
    dust.setStartSize(0.25f);
    dust.setGravity(3);
    // Sand spray is also handed to SandParticler, while snow spray runs on the emitter settings
    // alone.
    if (stage.weather == "sand") spray.addComponent<game::SandParticler>();
  }
}

}  // namespace content::levels
