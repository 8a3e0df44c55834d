/*
 * Turns pointer events into pressed, hovered, clicked and on/off state for buttons and toggles.
 * Clicks take effect only while isInteractable holds, whereas setting a toggle from code skips
 * that check. Both ways of changing a toggle go through Toggle::apply, which stores the state
 * first, then lets the group switch the others off, and runs the toggle's own listeners last.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace th {

bool Selectable::isInteractable() const {
  return interactable_ && alive() && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::onPointerEnter(const PointerEventData&) { hovered_ = true; }

void Selectable::onPointerExit(const PointerEventData&) { hovered_ = false; }

// Clears both flags so that a widget disabled in mid-press does not come back still pressed or
// hovered.
void Selectable::onDisable() {
  pressed_ = false;
  hovered_ = false;
}

void Selectable::notify(const char* what, const std::function<void()>& call) {
  world().guarded(*this, what, call);
}

void Button::onPointerClick(const PointerEventData&) { press(); }

bool Button::press() {
  if (!isInteractable()) return false;
  notify("onClick", [this] { onClick.invoke(); });
  return true;
}

void Toggle::awake() {
  if (auto* g = group_.get()) g->toggles_.push_back(this);
  // The initial state is pushed to both marks here, because apply returns early for an unchanged
  // value and would not do it.
  if (auto* g = graphic.get()) g->setEnabled(isOn_);
  if (auto* g = offGraphic.get()) g->setEnabled(!isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (auto* old = group_.get())
    std::erase_if(old->toggles_, [this](const Ref<Toggle>& t) { return t.get() == this; });
  group_ = group;
  if (group) {
    group->toggles_.push_back(this);
    // A toggle that joins while on wins: the group switches its other toggles off.
    if (isOn_) group->turnedOn(*this);
  }
}

void Toggle::setIsOn(bool on) { apply(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool send) {
  ToggleGroup* g = group_.get();
  // A group that must keep one toggle on refuses to switch off the one that is on.
  if (!on && g && !g->allowSwitchOff && isOn_ && g->activeToggle() == this) return;
  if (on == isOn_) return;
  isOn_ = on;
  if (auto* mark = graphic.get()) mark->setEnabled(on);
  if (auto* mark = offGraphic.get()) mark->setEnabled(!on);
  // The listeners of the toggles being switched off run in here, before this one's own, and
  // already see this toggle as on.
  if (on && g) g->turnedOn(*this);
  if (send) notify("onValueChanged", [this, on] { onValueChanged.invoke(on); });
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (isInteractable()) setIsOn(!isOn_);
}

Toggle* ToggleGroup::activeToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

void ToggleGroup::turnedOn(Toggle& toggle) {
  // Drops references to toggles that no longer exist, since the loop below dereferences its
  // entries.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  for (const Ref<Toggle>& t : toggles_) {
    Toggle* other = t.get();
    if (other == &toggle || !other->isOn()) continue;
    other->isOn_ = false;
    if (auto* mark = other->graphic.get()) mark->setEnabled(false);
    other->notify("onValueChanged", [other] { other->onValueChanged.invoke(false); });
  }
}

}  // namespace th
