#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/publisher/LocalTime.h"

namespace game {

/// Placement requests of the game's named moments, as command calls: each sends its host
/// method with the placement code. A host that lacks the method raises out of the caller.
class AdShow : public th::Behaviour<AdShow> {
public:
  // Placement codes.
  static constexpr std::string_view kCom = "101";
  static constexpr std::string_view kLoad = "102";
  static constexpr std::string_view kWin = "103";
  static constexpr std::string_view kLost = "104";
  static constexpr std::string_view kLevelChoose = "105";
  static constexpr std::string_view kHome = "106";
  static constexpr std::string_view kOther = "107";
  static constexpr std::string_view kInGame = "108";
  static constexpr std::string_view kInGamePause = "109";
  static constexpr std::string_view kStartToGame = "110";
  static constexpr std::string_view kLoadEnd = "144";
  /// World event of a stage's start (a second in, before the truck moves off): where the
  /// reminder may come when the host keeps it out of the drive. A stage's end has the host's own
  /// offer ("onReqOperate" 3 or 4).
  static constexpr std::string_view kStageEdgeEvent = "AdStageEdge";

  static void AdCom(th::World& world);
  /// Raises kStageEdgeEvent; no host call.
  static void AdStageEdge(th::World& world);
  /// AdCom, then the test interstitial.
  static void AdPause(th::World& world);
  static void AdLoad(th::World& world);
  static void AdLoadEnd(th::World& world);
  /// Test form: "TestADShowNative".
  static void AdWin(th::World& world);
  /// Test form: "TestADShowNative".
  static void AdLost(th::World& world);
  static void AdLevelChoose(th::World& world);
  static void AdHome(th::World& world);
  static void AdOther(th::World& world);
  static void AdInGame(th::World& world);
  static void AdInGamePause(th::World& world);
  static void AdStartToGame(th::World& world);
  static void AdQuit(th::World& world);
  static void AdLogout(th::World& world);
  /// Shows the privacy policy.
  static void AdYscl(th::World& world);
  static void AdMore(th::World& world);
  static void AdSideBar(th::World& world);
  /// A short vibration.
  static void AdvibShort(th::World& world);
  /// A toast: `ch` when the shell language is Chinese, else `en`.
  static void AdAlert(th::World& world, std::string_view ch, std::string_view en);
  /// The same choice as AdAlert, without a host call.
  static std::string AdFanYi(const th::World& world, std::string_view ch, std::string_view en);
  /// Asks the channel; when it shows no exit confirmation AdQuit runs, otherwise `action` (if any).
  static void AdQuitFrom(th::World& world, std::function<void()> action = {});
  /// Whole local calendar days from the start's day to the end's (negative when the end is earlier).
  static int AdDayDiff(th::World& world, WallClock dateStart, WallClock dateEnd);
};

}  // namespace game
