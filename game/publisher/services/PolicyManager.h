#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// The policy button "QV_PolicyManager": shows the host's policy when pressed; the host hides
/// it by answering "-1" to the "SetPolicy" call made each time the button is shown.
class PolicyManager : public th::Behaviour<PolicyManager>, public th::PointerHandler {
 public:
  static constexpr std::string_view kObjectName = "QV_PolicyManager";
  static constexpr std::string_view kButtonText = "隐私政策";
  static constexpr std::string_view kReply = "setPolicy";

  std::string TestValue = "1";

  /// Adds the component to `object` as the set-up aid does: names the object and the button text.
  static PolicyManager& setUp(th::GameObject& object);

  void onEnable() override;
  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData& event) override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

  /// Guarded host call "Policy".
  void Policy();
  /// Guarded host call "SetPolicy" with the object, reply method and test value.
  void SetPolicy(const std::string& objectName, std::string_view method, const std::string& testValue);
  /// "-1" hides the button.
  void setPolicy(const std::string& value);
};

}  // namespace game
