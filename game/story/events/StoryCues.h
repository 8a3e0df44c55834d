#pragma once
#include <string_view>

#include "engine/physics/Collider.h"
#include "game/story/typeWriter.h"

namespace th {
class GameObject;
class World;
}  // namespace th

namespace game {

/// The dialogue object every scripted line goes through.
inline constexpr std::string_view kInfoTextObject = "InfoText";
inline constexpr std::string_view kPlayerTag = "Player";
/// The accelerator pedal the tutorials point at next.
inline constexpr std::string_view kGasObject = "Gas";
/// Named messages a sliding hint answers to take its two end points (object arguments).
inline constexpr std::string_view kHintStartMessage = "StartPoint";
inline constexpr std::string_view kHintTargetMessage = "TargetPoint";

/// Starts line `id` on "InfoText": sets the speaker, then sends "LangThis". False (and a logged
/// error) when the scene has no dialogue object.
bool sayLine(th::World& world, Speaker speaker, std::string_view id);
/// True when `collider` is the truck's: its object, or its body's object, is tagged "Player".
bool isPlayerCollider(const th::Collider& collider);
/// Tells a freshly made sliding hint where to slide from and to.
void pointSlidingHint(th::GameObject& hint, th::GameObject& start, th::GameObject& target);
/// Adds the continuous pulse to `object` unless it pulses already.
void startPulse(th::GameObject& object);

}  // namespace game
