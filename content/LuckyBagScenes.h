#pragma once

namespace th {
class GameObject;
class World;
}  // namespace th

namespace content {

/// Template paths of the lucky-bag scenes: a root tagged "FD" (or "FDY") whose controller shows
/// the lucky bag (or the lucky-bag rain). Hiding the panel destroys the root again.
inline constexpr const char* kLuckyBagScene = "Scenes/FD";
inline constexpr const char* kLuckyBagRainScene = "Scenes/FDY";

/// Registers the two scene templates. The world needs Templates.
void registerLuckyBagScenes(th::World& world);

/// Lets the host push the two operations: a JOperateFunction on `receiver` (the host receiver,
/// which lives for the whole run) that opens "Random props" as the lucky-bag scene and "Lucky bag
/// rain" as the rain scene.
void addOperatePanels(th::World& world, th::GameObject& receiver);

}  // namespace content
