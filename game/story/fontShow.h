#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// Keeps the chosen game language on "InfoText" ("fontAlici") and tells labels which font to use.
class fontShow : public th::Behaviour<fontShow> {
public:
  /// The chosen language name.
  std::string font;
  /// Font names the renderer maps.
  std::string bebas = "bebas";
  std::string offroad = "offroad";

  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
  /// `offroad` for English and Turkish, `bebas` for every other language.
  const std::string& labelFont() const;
};

}  // namespace game
