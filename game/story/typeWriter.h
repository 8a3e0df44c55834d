#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Who speaks a dialogue line.
enum class Speaker { Dalko, Yaven, Radio };

/// The dialogue box on "InfoText": starts lines ("Writeit"), fades the speaker picture and the box
/// in while a line shows, holds it 5 s after the last typed character, then fades it out.
class typeWriter : public th::Behaviour<typeWriter> {
public:
  /// Seconds the box stays after the last typed character.
  static constexpr float kHoldSeconds = 5.0f;
  /// Seconds between a line's start and its first character.
  static constexpr float kStartDelay = 0.1f;
  /// The box background is this many times fainter than the picture.
  static constexpr float kBackgroundFaintness = 3.0f;
  /// The event raised at each line start, for the publisher's ad trigger.
  static constexpr const char* kLineStartEvent = "AdShow.AdCom";

  bool Show = false;
  th::Ref<th::Image> parentm;
  th::Ref<th::RawImage> avatar;
  /// Seconds left before the box starts fading out.
  float counter = 0;
  /// Texture names of the three speakers' pictures.
  std::string Dalko;
  std::string Yaven;
  std::string Telsiz;
  /// Speaker label typed in front of the line.
  std::string Name;

  void update() override;
  /// "Writeit" starts a line.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

  /// Starts typing `text` behind the speaker label; replaces a line being typed or about to be.
  void Writeit(const std::string& text);
  /// Puts the speaker's picture into `avatar` and its label ("Dalko: ", "Yaven: ", "Radio: ") into `Name`.
  void setSpeaker(Speaker speaker);
  /// The label typed in front of a line of `speaker`.
  static std::string_view label(Speaker speaker);

private:
  th::Sequence startLine(std::string text);
  void setBoxAlpha(float alpha);

  th::SequenceId pendingStart_ = 0;
};

}  // namespace game
