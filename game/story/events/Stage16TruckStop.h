#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/scene/Templates.h"
#include "game/story/events/ScriptedScene.h"

namespace game {

/// The stage 16 truck-stop conversation.
inline constexpr std::array<ScriptLine, 5> kStage16Lines{{{"t80", Speaker::Yaven, 2},
                                                          {"t81", Speaker::Dalko, 2},
                                                          {"t82", Speaker::Yaven, 2},
                                                          {"t83", Speaker::Dalko, 2},
                                                          {"t84", Speaker::Yaven, 4}}};

/// The stage 16 breakdown: as at stage 4, with the Ural's smoke at the truck's own origin and
/// its own conversation. Once per scene load.
class Stage16TruckStop : public th::Behaviour<Stage16TruckStop> {
public:
  bool once = false;
  th::Template uralsmoke;

  void onTriggerEnter(th::Collider& other) override;
};

}  // namespace game
