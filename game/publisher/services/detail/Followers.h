#pragma once
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"

// What the channel followers and host-addressed views share; internal to game/publisher/services.
namespace game::detail {

inline constexpr th::Vector2 kLandscapeReference{1024, 576};
inline constexpr th::Vector2 kPortraitReference{576, 1024};
inline constexpr float kMatchHeight = 1;
inline constexpr float kMatchWidth = 0;
/// The shell's sound player answers this named message with a sound path.
inline constexpr std::string_view kSoundPlayerObject = "BKMusic";
inline constexpr std::string_view kPlaySoundMessage = "PlaySound";
inline constexpr std::string_view kButtonSound = "Sounds/Button";

/// Landscape screens match height at 1024 x 576, portrait ones match width at 576 x 1024.
inline void fitCanvasToScreen(th::Component& onCanvas) {
  auto* scaler = onCanvas.gameObject().getComponent<th::CanvasScaler>();
  auto* platform = onCanvas.world().findSystem<th::Platform>();
  if (!scaler || !platform) return;
  if (platform->screenWidth() > platform->screenHeight())
    scaler->scaleWithScreenSize(kLandscapeReference, kMatchHeight);
  else
    scaler->scaleWithScreenSize(kPortraitReference, kMatchWidth);
}

/// The button click through the shell's sound player; silent when the scene has none.
inline void playClickSound(th::World& world) {
  if (th::GameObject* player = world.find(kSoundPlayerObject))
    player->sendMessage(kPlaySoundMessage, std::string(kButtonSound));
}

/// Asks the host for the channel; `apply` runs on the reply while `self` still lives.
template <class T, class F>
void askChannel(T& self, F apply) {
  th::Ref<T> ref(self);
  ClientIdeSystem::Control(self.world(), ClientIde::ChannelInfo, ChannelCompletion([ref, apply](const ChannelObj& c) {
                             if (T* live = ref.get()) apply(*live, c);
                           }));
}

}  // namespace game::detail
