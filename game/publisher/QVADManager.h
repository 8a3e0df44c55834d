#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "game/publisher/ADList.h"

namespace game {

/// The ad facade of guarded host calls, on the surviving object "QV_ADManager". A guarded call
/// never fails outward: a host that lacks the method (or a world without a host) is logged as
/// "接口：<name>(...)没有实现" and the game goes on.
class QVADManager : public th::Behaviour<QVADManager> {
public:
  static constexpr std::string_view kObjectName = "QV_ADManager";
  static constexpr std::string_view kButtonListAsset = "btnManager";
  /// World event by which libraries below the publisher (the dialogue typewriter) ask for AdShow.AdCom.
  static constexpr std::string_view kAdComEvent = "AdShow.AdCom";

  /// The button-list asset, loaded by the live facade (null when missing or unreadable).
  std::optional<ADList> _ADList;

  /// Keeps the first facade of the world (later ones destroy their object), survives scene
  /// loads, loads the button lists and forwards kAdComEvent to AdShow::AdCom.
  void awake() override;

  /// The world's live facade, or null.
  static QVADManager* _instance(const th::World& world);

  static void ShowTestNative(th::World& world);
  /// Sends "ShowTestChaPing".
  static void ShowTestTable(th::World& world);
  static void ShowADOnPlay(th::World& world);
  static void ShowADOnAnyWhere(th::World& world);
  static void ShowADOnStart(th::World& world);
  static void ShowADOnSetting(th::World& world);
  static void ShowADOnFinish(th::World& world);
  static void ShowADOnPause(th::World& world);
  static void ShowADOnBack(th::World& world);
  /// Asks the host to leave the game.
  static void VantaExit(th::World& world);
  /// Rewarded video whose answer the host sends as `method`(value) to `objectName`.
  static void ShowVideo(th::World& world, std::string_view objectName, std::string_view method,
                        std::string_view value);
  static void ShowOPPO(th::World& world);
  static void ShowVIVO(th::World& world);
  static void Show233(th::World& world);
  static void ShowSanXing(th::World& world);
  /// ShowOPPO, then ShowVIVO.
  static void ShowOV(th::World& world);

  /// Host method `name` with 0 to 3 strings, guarded.
  static void ShowAD(th::World& world, std::string_view name);
  static void ShowAD(th::World& world, std::string_view name, std::string_view objectName);
  static void ShowAD(th::World& world, std::string_view name, std::string_view objectName, std::string_view method);
  static void ShowAD(th::World& world, std::string_view name, std::string_view objectName, std::string_view method,
                     std::string_view value);
};

}  // namespace game
