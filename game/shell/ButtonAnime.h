#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace game {

/// Press feedback: the button grows while pressed or hovered and settles back (bounce, real time).
class ButtonAnime : public th::Behaviour<ButtonAnime>, public th::PointerHandler {
public:
  float Rate = 1.15f;
  /// Seconds of each grow or settle.
  float btnTime = 0.25f;
  th::Vector3 BaseScale{1, 1, 1};

  unsigned handledPointerEvents() const override { return kDown | kUp | kEnter | kExit; }
  void start() override;
  void onPointerEnter(const th::PointerEventData&) override { grow(); }
  void onPointerDown(const th::PointerEventData&) override { grow(); }
  void onPointerExit(const th::PointerEventData&) override { settle(); }
  void onPointerUp(const th::PointerEventData&) override { settle(); }

private:
  void grow();
  void settle();
};

/// The attention swing of a video button: to 20 degrees and back, for ever, on real time.
class AdBtnAnime : public th::Behaviour<AdBtnAnime> {
public:
  static constexpr float kSwingDegrees = 20.0f;
  /// Seconds each way.
  float fadeTime = 1.0f;

  void start() override;
};

/// A press-and-hold control: a press runs onPointerDown, a release onPointerUp.
class GameButton : public th::Behaviour<GameButton>, public th::PointerHandler {
public:
  th::UiEvent<> onPointerDownEvent;
  th::UiEvent<> onPointerUpEvent;

  unsigned handledPointerEvents() const override { return kDown | kUp; }
  void onPointerDown(const th::PointerEventData&) override { onPointerDownEvent.invoke(); }
  void onPointerUp(const th::PointerEventData&) override { onPointerUpEvent.invoke(); }
};

}  // namespace game
