/*
 * Assembles the logging tools on one object, because the winch, the tree changer and the finder
 * look each other up there with getComponent. Markers and touch-sensitive trees search for that
 * object by the name "Canvas", so the object passed in needs that name.
 */
#include "game/logging/LoggingBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/logging/Hooker.h"
#include "game/logging/TreeChanger.h"
#include "game/logging/TreeHookFinder.h"

namespace game {

Hooker& buildLoggingTools(th::World& world, th::GameObject& canvas, const LoggingToolsDef& def) {
  th::GameObject& points = world.createObject("TreePoints", &canvas.transform());
  canvas.addComponent<th::LineRenderer>();
  auto& winch = canvas.addComponent<Hooker>();
  winch.Power = def.power;
  winch.Force = def.force;
  winch.engineSound = def.motorSound;
  canvas.addComponent<TreeChanger>().RigidTree = def.rigidTree;
  auto& finder = canvas.addComponent<TreeHookFinder>();
  finder.TargetterObj = def.marker;
  finder.TreePoints = points;
  finder.OnOff = def.searchClick;
  auto* click = canvas.getComponent<th::AudioSource>();
  // Reuses an audio source already there; the motor sound plays from the anchor's own source.
  finder.myAudio = click ? click : &canvas.addComponent<th::AudioSource>();
  return winch;
}

}  // namespace game
