#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The recurring health reminder, the promotional pause panel behind it, and the one waiting
/// tip-then-callback of the world.
class QV_PausePanelManager : public th::Behaviour<QV_PausePanelManager> {
 public:
  static constexpr const char* QV_TYPE = "_XMQV";
  static constexpr float kFirstTipFactor = 1.5f;
  static constexpr float kCallBackDelaySeconds = 0.1f;

  std::string healthTip = "健康游戏提醒：请合理安排游戏时间。";  // 健康提示
  /// Sprite of the promotional picture.
  std::string promoImage;  // 宣传图
  int TipDelay = 30;
  th::Ref<th::GameObject> TipPanel;
  th::Ref<th::Text> TipPanelText;
  th::Ref<th::GameObject> PausePanel;

  void awake() override;
  /// Hooks the panels, starts the periodic reminder and asks the host how often it wants it.
  void start() override;

  static QV_PausePanelManager* instance(const th::World& world);
  const std::string& RandomImage() const { return promoImage; }
  /// The periodic reminder; the tip text stays while a callback waits.
  void ShowTip();
  void ShowTip(const std::string& info);
  /// Shows `info`; pressing through the panels later sends `method`(value) to `object`.
  void ShowTip(th::GameObject& object, const std::string& method, const std::string& value, const std::string& info);
  void CallBack();
  /// Follows the host's "tipSeconds": a positive interval replaces TipDelay; 0 stops the periodic
  /// reminder and shows it once as each stage starts instead.
  void FollowChannel(int tipSeconds);
  bool atStageEdgesOnly() const { return edgesOnly_; }
  static void ShowOV(th::World& world);
  static void ShowAD(th::World& world, const std::string& name);

  bool callbackWaiting() const { return !waitingName_.empty(); }

 private:
  void onTipButton();
  void onPauseButton();
  th::Sequence periodicTips();

  th::Ref<th::GameObject> waitingObject_;
  std::string waitingName_;
  std::string MethodName;
  std::string CallBackValue;
  th::SequenceId periodic_{};
  bool edgesOnly_ = false;
};

}  // namespace game
