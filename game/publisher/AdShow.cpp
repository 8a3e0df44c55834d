/*
 * Maps named game moments to host commands: most of the static methods pair a host method name
 * with a placement code, a text or an empty argument and hand both to ClientIdeSystem::Control. No
 * state is kept here; the world passed in is what a call works on. The stage edge is a world event
 * instead, and quitting first asks for the channel record and decides inside a completion.
 */
#include "game/publisher/AdShow.h"

#include <chrono>

#include "engine/core/World.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/story/LanguageManager.h"

namespace game {

void AdShow::AdStageEdge(th::World& world) { world.events().raise(kStageEdgeEvent); }

void AdShow::AdCom(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kCom); }

// The order matters when the first request raises: the interstitial is then not sent.
void AdShow::AdPause(th::World& world) {
  AdCom(world);
  ClientIdeSystem::Control(world, ClientIde::TestInterstitial, "");
}

void AdShow::AdLoad(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kLoad); }
void AdShow::AdLoadEnd(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kLoadEnd); }
void AdShow::AdWin(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kWin, CallForm::Test); }
void AdShow::AdLost(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kLost, CallForm::Test); }
void AdShow::AdLevelChoose(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kLevelChoose); }
void AdShow::AdHome(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kHome); }
void AdShow::AdOther(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kOther); }
void AdShow::AdInGame(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kInGame); }
void AdShow::AdInGamePause(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kInGamePause); }
void AdShow::AdStartToGame(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Native, kStartToGame); }
void AdShow::AdQuit(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Quit, ""); }
void AdShow::AdLogout(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Logout, ""); }
void AdShow::AdYscl(th::World& world) { ClientIdeSystem::Control(world, ClientIde::Yscl, ""); }
void AdShow::AdMore(th::World& world) { ClientIdeSystem::Control(world, ClientIde::MoreExciting, ""); }
void AdShow::AdSideBar(th::World& world) { ClientIdeSystem::Control(world, ClientIde::onSideBar, ""); }
void AdShow::AdvibShort(th::World& world) { ClientIdeSystem::Control(world, ClientIde::vibShort, ""); }

void AdShow::AdAlert(th::World& world, std::string_view ch, std::string_view en) {
  ClientIdeSystem::Control(world, ClientIde::Alert, AdFanYi(world, ch, en));
}

std::string AdShow::AdFanYi(const th::World& world, std::string_view ch, std::string_view en) {
  // The chosen view is copied into an owned string, so the result does not depend on the caller's
  // text staying alive.
  return std::string(shellIsChinese(world) ? ch : en);
}

void AdShow::AdQuitFrom(th::World& world, std::function<void()> action) {
  // The completion holds the world by reference, so the world must outlive the pending request.
  // The action is moved into it and lives as long as the completion does.
  ClientIdeSystem::Control(world, ClientIde::ChannelInfo,
                           ChannelCompletion([&world, action = std::move(action)](const ChannelObj& channel) {
                             if (!channel.showExit) AdQuit(world);
                             else if (action) action();
                           }));
}

int AdShow::AdDayDiff(th::World& world, WallClock dateStart, WallClock dateEnd) {
  const auto startDay = localDay(dateStart);
  const auto endDay = localDay(dateEnd);
  // Both moments are reduced to local dates before subtracting, so the time of day does not count:
  // 23:59 to 00:01 on the next date gives 1, and two times on the same date give 0.
  const int days = static_cast<int>((std::chrono::sys_days(endDay) - std::chrono::sys_days(startDay)).count());
  world.log().info(formatDay(endDay) + "-" + formatDay(startDay) + "=" + std::to_string(days));
  return days;
}

}  // namespace game
