#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectBox.h"

namespace th {


/// A value dragged along a bar (a gear lever, a volume). Changing the value, by a drag or from
/// code, runs the value-changed listeners.
class Slider : public Behaviour<Slider, Selectable> {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;
  /// The fill box, stretched from the start to the value (optional).
  Ref<RectBox> fillRect;
  /// The handle box, placed at the value (optional).
  Ref<RectBox> handleRect;
  /// The box a drag is measured in: the handle's parent when there is a handle, else the slider.
  Ref<RectBox> dragArea;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range; the value is clamped into it (listeners run if it changes).
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  /// Clamps (and rounds for whole numbers); runs the listeners when the value changes.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  /// Value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  unsigned handledPointerEvents() const override { return kDown | kUp | kEnter | kExit | kDrag; }
  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  void awake() override;

private:
  void set(float value, bool send);
  float clampValue(float value) const;
  void dragTo(const PointerEventData& event);
  void updateVisuals();

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace th
