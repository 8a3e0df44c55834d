/*
 * Asks the host for the channel's safe size and turns it into edge offsets for a UI box.
 * AdaptScreen goes through requestSafeInset, whose reply handler calls applySafeInset, and that
 * limits the value to the box's canvas before setting the offsets.
 */
#include "game/publisher/services/AdaptScreen.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"

namespace game {

namespace {

/// The inset, kept from pushing the form's edges past each other or off its canvas.
float insideScreen(const th::RectBox& form, bool portrait, int inset) {
  float s = std::max(0.0f, static_cast<float>(inset));
  const th::Canvas* canvas = form.canvas();
  // Without a canvas or a positive scale there is no span to divide out, so just the negative
  // values are cut to 0.
  if (!canvas || !(canvas->scaleFactor() > 0)) return s;
  const th::ScreenInfo screen = canvas->screen();
  const float span = static_cast<float>(portrait ? screen.height : screen.width) / canvas->scaleFactor();
  // Landscape takes the inset from both sides, hence the half. A 1920 wide screen at scale 2 spans
  // 960, so an inset of 600 becomes 480.
  return std::min(s, portrait ? span : span / 2);
}

}  // namespace

void applySafeInset(th::RectBox& form, bool portrait, int inset) {
  const float s = insideScreen(form, portrait, inset);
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
                             // Receives the channel's raw value, before the limit, and is called
                             // even if the form is gone.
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
