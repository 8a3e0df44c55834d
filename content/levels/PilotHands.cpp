/*
 * Takes the truck over from the autopilot when a winch tree blocks the way, the engine gets hot or
 * the route is done. fixedUpdate is a state machine on step: Driving leads to Stopping, which goes
 * on to Searching and Pulling if tree_ is set and to Resting if not, and both ways return to
 * Driving. Arriving creeps towards the last route point, and no case leaves it. The Autopilot is
 * switched off before the other steps write the pedals and on again when Driving resumes.
 */
#include "content/levels/PilotHands.h"

#include <cmath>
#include <string_view>

#include "content/levels/StageEvents.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/logging/Hooker.h"
#include "game/logging/Targetter.h"
#include "game/logging/TreeHookFinder.h"
#include "game/stage/Autopilot.h"
#include "game/stage/GameEngine.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace content::levels {

namespace {

/// world.find kept while the object lives and stays active: a search by name every frame was a
/// fifth of the autopilot's frame.
th::GameObject* findKept(th::World& world, th::Ref<th::GameObject>& kept, std::string_view name) {
  // A failed search leaves kept empty, so the next call searches again until the object turns up.
  if (!kept || !kept->activeInHierarchy()) {
    th::GameObject* found = world.find(name);
    kept = found ? th::Ref<th::GameObject>(*found) : th::Ref<th::GameObject>();
  }
  return kept.get();
}

}  // namespace

template <class T>
T* PilotHands::onCanvas() {
  th::GameObject* canvas = findKept(world(), canvas_, game::GameEngine::kObjectName);
  return canvas ? canvas->getComponent<T>() : nullptr;
}

th::GameObject* PilotHands::treeInTheWay() {
  const th::Vector3 at = transform().position(), forward = transform().forward();
  const th::Vector3 right = transform().right();
  th::GameObject* holder = findKept(world(), holder_, kWinchTreesObject);
  // findKept hands back a fresh search result without testing it, so the active state is checked
  // here.
  if (!holder || !holder->activeInHierarchy()) return nullptr;
  {
    for (th::Transform* child : holder->transform().children()) {
      th::GameObject& tree = child->gameObject();
      // A pulled tree is a physics tree now; it is out of the way or the truck pushes it.
      if (tree.getComponent<th::Rigidbody>()) continue;
      const th::Vector3 d = child->position() - at;
      // Dot products split the offset into metres ahead and aside, leaving height out: facing
      // along z, a tree offset by (1, 0, 5) is 5 ahead and 1 aside. The first match in child order
      // is returned, not the nearest.
      const float ahead = d.x * forward.x + d.z * forward.z;
      const float aside = d.x * right.x + d.z * right.z;
      if (ahead > 0 && ahead < kStopDistance && std::fabs(aside) < kInTheWay) return &tree;
    }
  }
  return nullptr;
}

bool PilotHands::stageOver() {
  auto* engine = onCanvas<game::GameEngine>();
  // A missing engine counts as over, so in Arriving the truck brakes instead of creeping on.
  return !engine || (engine->PassedObj && engine->PassedObj->activeSelf()) ||
         (engine->FailedObj && engine->FailedObj->activeSelf());
}

void PilotHands::drive(bool on) {
  if (auto* pilot = gameObject().getComponent<game::Autopilot>()) pilot->setEnabled(on);
}

void PilotHands::fixedUpdate() {
  auto* car = gameObject().getComponent<game::TRK_CarControllerV3>();
  auto* winch = onCanvas<game::Hooker>();
  auto* search = onCanvas<game::TreeHookFinder>();
  if (!car || !winch || !search) return;
  auto* pilot = gameObject().getComponent<game::Autopilot>();
  const float dt = world().time().deltaTime;
  switch (step) {
    case Step::Driving:
      if (pilot && pilot->arrived() && !stageOver()) {
        // The last route point is passed; the finish lies just ahead.
        drive(false);
        step = Step::Arriving;
      } else if (th::GameObject* tree = treeInTheWay()) {
        tree_ = th::Ref<th::GameObject>(*tree);
        drive(false);
        step = Step::Stopping;
      } else if (car->EngineHeat > kRestAbove && car->engineRunning) {
        // tree_ may still hold the tree of an earlier pull; left set, it would send Stopping to
        // Searching instead of Resting.
        tree_ = {};
        drive(false);
        step = Step::Stopping;
      }
      break;
    case Step::Stopping:
      car->gasInput = 0;
      car->brakeInput = 1;
      car->steerInput = 0;
      if (car->speed >= kStopped) break;
      timer_ = 0;
      // If the tree vanished while the truck was braking, the rest branch is taken, and Resting
      // ends once the heat allows.
      if (tree_) {
        search->TreeSearchButton();
        step = Step::Searching;
      } else {
        if (pilot)
          pilot->moveLever(game::TRK_CarControllerV3::kLeverPark);
        else
          car->GearKnob(game::TRK_CarControllerV3::kLeverPark);
        ++rests;
        step = Step::Resting;
      }
      break;
    case Step::Arriving: {
      if (stageOver() || pilot->points.empty()) {
        car->gasInput = 0;
        car->brakeInput = 1;
        break;
      }
      const th::Vector3 to = pilot->points.back() - transform().position();
      const th::Vector3 forward = transform().forward(), right = transform().right();
      // aside steers at a quarter per metre: 2 metres gives 0.5, and 4 or more gives full lock.
      const float ahead = to.x * forward.x + to.z * forward.z, aside = to.x * right.x + to.z * right.z;
      // Past the point the truck holds its heading; before it, it steers onto it.
      car->steerInput = ahead > 0 ? th::mathf::clamp(aside / 4, -1.0f, 1.0f) : 0;
      // At kCreepSpeed the gas is cut without braking, so the truck coasts.
      car->gasInput = car->speed < kCreepSpeed ? 0.4f : 0;
      car->brakeInput = 0;
      break;
    }
    case Step::Resting:
      if (car->EngineHeat > kRestUntil) break;
      if (pilot)
        pilot->moveLever(game::TRK_CarControllerV3::kLeverDrive);
      else
        car->GearKnob(game::TRK_CarControllerV3::kLeverDrive);
      car->brakeInput = 0;
      drive(true);
      step = Step::Driving;
      break;
    case Step::Searching: {
      timer_ += dt;
      for (game::Targetter* marker : world().findObjectsOfType<game::Targetter>())
        if (tree_ && marker->WorldObject.get() == tree_.get()) {
          marker->Connect();
          break;
        }
      // Hooks the tree directly when no marker has made the connection within kMarkerWait.
      if (!winch->Connected && tree_ && timer_ > kMarkerWait) winch->ConnectMe(*tree_);
      if (winch->Connected || !tree_) {
        // Restarted so that kPullSeconds counts from the hook and not from the start of the
        // search.
        timer_ = 0;
        hooked_ = winch->Connected;
        step = Step::Pulling;
      }
      break;
    }
    case Step::Pulling:
      timer_ += dt;
      if (winch->Power) winch->Power->setValue(winch->Power->maxValue());
      // The pull ends when the time is up, or at once if the winch is not connected, as when the
      // tree vanished during the search.
      if (winch->Connected && timer_ < kPullSeconds) break;
      if (winch->Connected) search->TreeSearchButton();
      ++pulled;
      // The brake has been held since Stopping and is released before the autopilot takes over.
      car->brakeInput = 0;
      drive(true);
      step = Step::Driving;
      break;
  }
}

}  // namespace content::levels
