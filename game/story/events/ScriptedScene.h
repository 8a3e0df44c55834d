#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "game/story/typeWriter.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

/// One line of a scripted scene and the game seconds to wait after it.
struct ScriptLine {
  std::string_view id;
  Speaker speaker;
  float waitAfter;
};

/// Game seconds between a breakdown and its first line.
inline constexpr float kBreakdownLead = 1.0f;

/// Plays `lines` with their waits after `lead` game seconds, then activates `owner`'s first child.
th::Sequence playScene(th::Component& owner, float lead, std::span<const ScriptLine> lines);
/// Activates the first child of `object`, if it has one.
void activateFirstChild(th::GameObject& object);
/// Stops the engine of the truck `other` belongs to and takes the player's control away;
/// returns that truck, or null when `other` is not part of one.
TRK_CarControllerV3* breakDown(th::Collider& other);

}  // namespace game
