#include "game/publisher/services/AdShowIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/services/detail/Followers.h"

namespace game {

namespace {

/// By tag over every object, because the ones to show again are inactive.
void showTagged(th::World& world, std::string_view tag, bool visible) {
  for (th::GameObject* object : world.allObjects())
    if (object->compareTag(tag)) object->setActive(visible);
}

}  // namespace

void AdShowIcon::start() {
  detail::askChannel(
      *this, [](AdShowIcon& self, const ChannelObj& channel) { showTagged(self.world(), kTag, channel.showAdIcon); });
}

void AdShowSideBar::start() {
  detail::askChannel(*this, [](AdShowSideBar& self, const ChannelObj& channel) {
    showTagged(self.world(), kTag, channel.showSideCard);
  });
}

}  // namespace game
