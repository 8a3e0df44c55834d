/*
 * Turns the truck's entry into a zone into a finish or a failure by calling the GameEngine found
 * on the canvas object. CarFreer separately detaches the truck from its parent at creation.
 */
#include "game/stage/StageZones.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/stage/GameEngine.h"

namespace game {

namespace {

bool isPlayer(const th::Collider& other) { return other.gameObject().compareTag(GameEngine::kPlayerTag); }

GameEngine* stageController(th::World& world) {
  th::GameObject* root = world.find(GameEngine::kObjectName);
  GameEngine* engine = root ? root->getComponent<GameEngine>() : nullptr;
  if (!engine) world.log().error("Stage zone: no GameEngine on \"Canvas\"");
  return engine;
}

}  // namespace

void LevelFinisher::onTriggerEnter(th::Collider& other) {
  // The tag is tested first, so other objects passing through do not use up the single firing.
  if (!isPlayer(other) || once) return;
  once = true;
  if (GameEngine* engine = stageController(world())) engine->FinishStage();
}

void FailZone::awake() {
  // Only the renderer is switched off; the object stays active and its trigger keeps working.
  if (auto* renderer = gameObject().getComponent<th::MeshRenderer>()) renderer->setEnabled(false);
}

void FailZone::onTriggerEnter(th::Collider& other) {
  if (!isPlayer(other) || once) return;
  once = true;
  if (GameEngine* engine = stageController(world())) engine->LevelFailed();
}

void CarFreer::awake() {
  if (th::GameObject* truck = world().findWithTag(GameEngine::kPlayerTag)) truck->transform().setParent(nullptr, true);
}

}  // namespace game
