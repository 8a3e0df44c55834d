/*
 * Puts one gate object in front of the ways out of a finished stage. The gate component is found
 * or added on the canvas, then the three named buttons are searched for below it and rebound so
 * that a click asks the gate instead of acting directly. Each button carries its own code into the
 * shared RequestReklam call.
 */
#include <string_view>

#include "content/ui/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/flows/CallAndShowInterstitial.h"

namespace content::ui {

namespace {

struct GateButton {
  std::string_view name;
  int whatDo;
};
constexpr GateButton kGateButtons[] = {
    {"RestartButton", game::CallAndShowInterstitial::kRestart},
    {"NextLevel", game::CallAndShowInterstitial::kNext},
    {"MenuButton", game::CallAndShowInterstitial::kMenu},
};

/// The first object named `name` at or under `root`, inactive ones included.
th::GameObject* findUnder(th::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (th::Transform* child : root.transform().children())
    if (th::GameObject* found = findUnder(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

void addStageEndGate(th::World& world, th::GameObject& canvas) {
  // An existing gate is reused, so a second call on the same canvas adds no second one and merely
  // rebinds the buttons.
  auto* gate = canvas.getComponent<game::CallAndShowInterstitial>();
  if (!gate) gate = &canvas.addComponent<game::CallAndShowInterstitial>();
  const th::Ref<game::CallAndShowInterstitial> handle(*gate);
  for (const GateButton& entry : kGateButtons) {
    th::GameObject* object = findUnder(canvas, entry.name);
    th::Button* button = object ? object->getComponent<th::Button>() : nullptr;
    if (!button) {
      world.log().error("stage-end gate: no button \"" + std::string(entry.name) + "\" under \"" + canvas.name() +
                        "\"; it keeps its own action");
      continue;
    }
    // Each way out now costs what the gate charges, so the direct call must not run as well.
    button->onClick.removeAllListeners();
    // The closure copies the handle and the code, and tests the handle at each click, so a handle
    // that has become empty turns the click into a no-op.
    button->onClick.addListener([handle, what = entry.whatDo] {
      if (handle) handle->RequestReklam(what);
    });
  }
}

}  // namespace content::ui
