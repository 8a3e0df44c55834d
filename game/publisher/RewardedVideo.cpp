/*
 * Sends the video request through ClientIdeSystem::Control, so it throws when the world has no
 * live ClientIdeMessage.
 */
#include "game/publisher/RewardedVideo.h"

#include "game/publisher/ClientIde.h"

namespace game {

void requestRewardedVideo(th::World& world, std::string_view tag, CallForm form, VideoCompletion completion) {
  ClientIdeSystem::Control(world, ClientIde::Video, tag, form, std::move(completion));
}

}  // namespace game
