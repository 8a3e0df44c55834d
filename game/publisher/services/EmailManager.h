#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// The build's support mail domain, appended to the mailbox name the host sends.
inline constexpr std::string_view kSupportMailDomain = "@timberhaul.example";

/// The support-mail label "QV_EmailManager": each time it is shown it asks the host ("SetEmail")
/// for the mailbox, which the host answers with "setEmail" ("-1" hides the label).
class EmailManager : public th::Behaviour<EmailManager> {
 public:
  static constexpr std::string_view kObjectName = "QV_EmailManager";
  static constexpr std::string_view kReply = "setEmail";
  static constexpr std::string_view kLabel = "客服邮箱：";

  /// A placeholder mailbox for hosts that echo the test value.
  std::string TestValue = "1234567890";
  std::string mailDomain{kSupportMailDomain};

  /// Adds the component to `object` as the set-up aid does: names the object.
  static EmailManager& setUp(th::GameObject& object);

  void onEnable() override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
  /// "-1" hides the label; any other value becomes "客服邮箱：" + value + the mail domain.
  void setEmail(const std::string& value);
};

}  // namespace game
