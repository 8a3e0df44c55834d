// The truck controller's collision sounds and its graphics-quality switch.
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/truck/SoundPlayer.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

namespace {

// Turns a hard enough hit into a sound chosen by the name of the object struck, and maps a quality
// level to particles, driver figure, fog and view distance. A collision first passes the force
// check, then playImpact sends wood and stone sounds to a shared player object, or leaves the rest
// to playCrashSound, which makes a short-lived source of its own. The base controller is told of
// the hit after that.
constexpr std::array<std::string_view, 4> kWoodWords{"tree", "trunk", "wood", "stack"};
constexpr std::array<std::string_view, 2> kStoneWords{"stone", "rock"};
constexpr float kCrashMinDistance = 5, kCrashMaxDistance = 20;

// A case-sensitive substring search: "pine_trunk_2" matches "trunk", but "Trunk" does not.
bool containsAny(const std::string& name, auto words) {
  for (std::string_view w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

struct QualityRow {
  bool particles;
  bool figure;
  float farPlane;
  float fogEnd;
};
// In each row the fog ends 2 units before the far plane, so distant objects have faded out before
// they are clipped.
constexpr std::array<QualityRow, 4> kQuality{{
    {false, false, 20, 18},
    {false, true, 30, 28},
    {true, true, 30, 28},
    {true, true, 35, 33},
}};
constexpr size_t kFarView = 3;

}  // namespace

void TRK_CarControllerV3::Qualiter(int x) {
  // A level outside 0 to 2 takes the last row, so 3, -1 and 7 all give the 35-unit view.
  const QualityRow& row = (x >= 0 && x < static_cast<int>(kFarView)) ? kQuality[static_cast<size_t>(x)] : kQuality[kFarView];
  settings().dontUseAnyParticleEffects = !row.particles;
  if (Driver) {
    Driver->setActive(row.figure);
    // The figure's own inverse kinematics follows its visibility.
    Driver->sendMessage("SetIkActive", row.figure ? 1 : 0);
  }
  if (brn) brn->setActive(row.figure);
  auto* render = world().findSystem<th::RenderSystem>();
  if (render) render->settings().fogEnd = row.fogEnd;
  // Without a render system the far plane can still be set, on a camera found in the world; the
  // fog is then left alone.
  th::Camera* camera = render ? render->mainCamera(world()) : world().findObjectOfType<th::Camera>();
  if (camera) camera->setFarClipPlane(row.farPlane);
}

void TRK_CarControllerV3::onCollisionEnter(const th::Collision& collision) {
  // The empty check also protects playImpact, which reads the first contact. A hit below the
  // minimum force makes no sound and is not passed to the base class either.
  if (collision.contacts.empty() || collision.relativeVelocity.magnitude() < def.minimumCollisionForce) return;
  // playCrashSound picks from this list and needs at least one entry. With an empty list the wood
  // and stone sounds are skipped too.
  if (!settings().crashClips.empty()) playImpact(collision);
  // The chase camera's shake listens to the vehicle layer's impact report.
  VehicleController::onCollisionEnter(collision);
}

void TRK_CarControllerV3::playImpact(const th::Collision& collision) {
  th::GameObject* other = collision.gameObject;
  if (!other) return;
  // A tagged object gets its rigid body on the first hit that comes this far, and later hits find
  // it already there. This precedes the check below, so it happens even when no sound follows.
  if (other->compareTag(kRigiderTag) && !other->getComponent<th::Rigidbody>()) other->addComponent<th::Rigidbody>();
  const th::Collider* mine = collision.contacts.front().thisCollider;
  th::Transform* parent = transform().parent();
  // No sound when the truck's side of the contact is a collider on the parent object itself.
  if (mine && parent && &mine->gameObject() == &parent->gameObject()) return;
  const std::string& name = other->name();
  th::GameObject* player = world().find(kImpactPlayer);
  // Wood is tested first, so a name such as "rock_stack" sounds like wood.
  if (containsAny(name, kWoodWords)) {
    if (player) player->sendMessage("PlaySound", SoundPlayer::kWood);
  } else if (containsAny(name, kStoneWords)) {
    if (player) player->sendMessage("PlaySound", SoundPlayer::kStone);
  } else {
    playCrashSound();
  }
}

void TRK_CarControllerV3::playCrashSound() {
  const auto& clips = settings().crashClips;
  // As a child of the truck at local zero, the source moves along with it while the clip plays.
  th::GameObject& holder = world().createObject("Crash Sound AudioSource", &transform());
  holder.transform().setLocalPosition(th::Vector3::zero());
  auto& source = holder.addComponent<th::AudioSource>();
  source.setMinDistance(kCrashMinDistance);
  source.setMaxDistance(kCrashMaxDistance);
  source.setVolume(settings().maxCrashSoundVolume);
  source.setLoop(false);
  const std::string& clip = clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))];
  float length = 0;
  if (auto* audio = world().findSystem<th::AudioSystem>()) {
    source.setClip(audio->loadClip(clip));
    if (source.clip()) length = source.clip()->length();
  }
  source.play();
  // The holder is removed after the clip's length in seconds; with no audio system or no loaded
  // clip the length stays 0 and there is no delay.
  world().destroy(holder, length);
}

}  // namespace game
