#include "game/camera/MenuDressing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Joints.h"

namespace game {

void MenuShaker::start() { mh = gameObject().getComponent<th::HingeJoint>(); }

void MenuShaker::update() {
  if (!shake) salla();
}

void MenuShaker::salla() { startSequence(zarlari()); }

th::Sequence MenuShaker::zarlari() {
  shake = true;
  if (mh) mh->useMotor = true;
  co_await th::waitSeconds(random().range(kMinPhase, kMaxPhase));
  if (mh) mh->useMotor = false;
  co_await th::waitSeconds(random().range(kMinPhase, kMaxPhase));
  shake = false;
}

void lookat::update() {
  if (lookto) transform().lookAt(lookto->transform().position());
}

}  // namespace game
