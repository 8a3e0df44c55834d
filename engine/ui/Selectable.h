#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace th {

class Graphic;

/// Base of the widgets a player presses: its own interactable flag and the transparency groups
/// above it decide whether pointers work it; it tracks being pressed and hovered.
class Selectable : public Component, public PointerHandler {
public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  /// Interactable itself, allowed by the groups above, active and enabled.
  bool isInteractable() const;
  /// True while a pointer that went down on this widget is held.
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void onPointerEnter(const PointerEventData& event) override;
  void onPointerExit(const PointerEventData& event) override;
  void onDisable() override;

protected:
  /// Runs `call` for the widget's listeners; an exception is logged with the object's name.
  void notify(const char* what, const std::function<void()>& call);

private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

/// A push button: a click (press and release over it) runs its listeners.
class Button : public Behaviour<Button, Selectable> {
public:
  UiEvent<> onClick;

  unsigned handledPointerEvents() const override { return kDown | kUp | kEnter | kExit | kClick; }
  void onPointerClick(const PointerEventData& event) override;
  /// Clicks the button from code as a player would; nothing happens when it is not interactable.
  /// Returns true when the listeners ran.
  bool press();
};

class ToggleGroup;

/// An on/off switch. Changing it, by a click or from code, runs the value-changed listeners.
class Toggle : public Behaviour<Toggle, Selectable> {
public:
  UiEvent<bool> onValueChanged;
  /// The checkmark, enabled while the toggle is on.
  Ref<Graphic> graphic;
  /// The mark enabled while the toggle is off (optional), so an off switch still shows its state.
  Ref<Graphic> offGraphic;

  bool isOn() const { return isOn_; }
  /// Runs the listeners when the value changes; a group turns its other toggles off.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  unsigned handledPointerEvents() const override { return kDown | kUp | kEnter | kExit | kClick; }
  void onPointerClick(const PointerEventData& event) override;
  void awake() override;

private:
  friend class ToggleGroup;
  void apply(bool on, bool send);

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Behaviour<ToggleGroup> {
public:
  /// When false, clicking the toggle that is on keeps it on.
  bool allowSwitchOff = false;

  /// The toggle that is on, or null.
  Toggle* activeToggle() const;

private:
  friend class Toggle;
  void turnedOn(Toggle& toggle);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace th
