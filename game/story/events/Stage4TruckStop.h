#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/scene/Templates.h"
#include "game/story/events/ScriptedScene.h"

namespace game {

/// The stage 4 truck-stop conversation.
inline constexpr std::array<ScriptLine, 5> kStage4Lines{{{"t28", Speaker::Yaven, 2},
                                                         {"t29", Speaker::Dalko, 2},
                                                         {"t30", Speaker::Yaven, 2},
                                                         {"t31", Speaker::Dalko, 2},
                                                         {"t32", Speaker::Yaven, 4}}};

/// The truck breaks down at the stage 4 truck stop: engine off, control gone, smoke on the
/// truck, the two characters talk, then the first child of this object (the stage's next step)
/// comes on. Once per scene load.
class Stage4TruckStop : public th::Behaviour<Stage4TruckStop> {
public:
  bool once = false;
  th::Template smoke;

  void onTriggerEnter(th::Collider& other) override;
};

}  // namespace game
