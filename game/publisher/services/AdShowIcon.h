#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// Shows every ad-icon object of the scene (tag "ADIcon", active or not) when the channel's
/// `showAdIcon` is set, hides them otherwise.
class AdShowIcon : public th::Behaviour<AdShowIcon> {
 public:
  static constexpr std::string_view kTag = "ADIcon";
  void start() override;
};

/// The same for the side-card objects (tag "SideBar") with the channel's `showSideCard`.
class AdShowSideBar : public th::Behaviour<AdShowSideBar> {
 public:
  static constexpr std::string_view kTag = "SideBar";
  void start() override;
};

}  // namespace game
