#include "game/publisher/services/AdaptScreen.h"

#include "engine/core/World.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"

namespace game {

void applySafeInset(th::RectBox& form, bool portrait, int inset) {
  const auto s = static_cast<float>(inset);
  if (portrait) {
    form.setOffsetMax({0, s});
    form.setOffsetMin({0, 0});
  } else {
    form.setOffsetMax({-s, 0});
    form.setOffsetMin({s, 0});
  }
}

void requestSafeInset(th::World& world, th::Ref<th::RectBox> form, bool portrait, std::function<void(int)> applied) {
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo,
                           ChannelCompletion([form, portrait, applied](const ChannelObj& channel) {
                             if (applied) applied(channel.safeSize);
                             if (th::RectBox* box = form.get()) applySafeInset(*box, portrait, channel.safeSize);
                           }));
}

void AdaptScreen::start() {
  const th::Ref<AdaptScreen> self(this);
  requestSafeInset(world(), formTransForm, IsPortrait, [self](int inset) {
    if (self) (self->IsPortrait ? self->hight : self->width) = inset;
  });
}

}  // namespace game
