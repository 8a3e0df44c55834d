#pragma once
#include <vector>

#include "content/levels/Level.h"
#include "engine/core/Component.h"

namespace th {
class GameObject;
class World;
}  // namespace th

/// What a stage brings beyond its zones: the scripted scenes of its file, the trees the winch
/// must pull away and its weather.
namespace content::levels {

/// Name of the object under a stage root that holds the stage's winch trees.
inline constexpr const char* kWinchTreesObject = "WinchTrees";

/// Builds `stage`'s scenes (tutorial volumes, breakdowns and the crash with the finish zone they
/// switch on, path traffic, the truck freer), its winch trees and its weather (a rain zone, snow
/// settling on `terrain`) under `root`. Call inside a creation batch.
void buildStageEvents(th::World& world, const LevelDef& level, const StageDef& stage, th::GameObject& root,
                      th::GameObject* terrain);

/// On the finish zone a scripted scene switches on at its end: the scene has stopped or frozen
/// the truck inside the zone, where no body enters any more, so the zone finishes the stage
/// itself when it comes on with the truck inside.
class SceneFinish : public th::Behaviour<SceneFinish> {
public:
  void onEnable() override;
};

/// Sand or snow thrown up by each of the truck's wheels when the stage's weather asks for it.
void addWheelWeather(th::World& world, const StageDef& stage, const std::vector<th::GameObject*>& wheels);

}  // namespace content::levels
