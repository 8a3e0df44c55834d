#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// The more-games button "QV_MoreGameManager": pressed, it asks the host ("MoreGame"); each time
/// it is shown it asks "SetMoreGame", which the host answers with "setMoreGame" ("-1" hides it).
class MoreGameManager : public th::Behaviour<MoreGameManager>, public th::PointerHandler {
 public:
  static constexpr std::string_view kObjectName = "QV_MoreGameManager";
  static constexpr std::string_view kButtonText = "更多精彩";
  static constexpr std::string_view kReply = "setMoreGame";

  std::string TestValue = "1";

  /// Adds the component to `object` as the set-up aid does: names the object and the button text.
  static MoreGameManager& setUp(th::GameObject& object);

  void onEnable() override;
  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData& event) override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
  /// "-1" hides the button.
  void setMoreGame(const std::string& value);
};

}  // namespace game
