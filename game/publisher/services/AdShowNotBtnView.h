#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// Asks the host for the icon ad ("showIconNavtive" "0_100") on its first frame.
class AdShowNotBtnView : public th::Behaviour<AdShowNotBtnView> {
 public:
  static constexpr std::string_view kIconRequest = "0_100";
  void start() override;
};

}  // namespace game
