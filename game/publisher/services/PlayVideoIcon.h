#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Events.h"

namespace game {

/// The video icon "QV_PlayVideoIconManager" (its first child): while enabled it follows the
/// world's ShowVideoIcon event, which shows or hides the icon of every listening instance.
class PlayVideoIcon : public th::Behaviour<PlayVideoIcon> {
 public:
  static constexpr std::string_view kObjectName = "QV_PlayVideoIconManager";
  static constexpr std::string_view kShowVideoIcon = "ShowVideoIcon";

  /// Raises ShowVideoIcon for every enabled instance.
  static void ShowVideoIcon(th::World& world, bool show);

  void onEnable() override;
  void onDisable() override;

 private:
  void showIcon(bool show);
  th::Events::SubscriptionId subscription_ = 0;
};

}  // namespace game
