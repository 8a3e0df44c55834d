#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// The publisher's first-scene canvas "QV_Canvas": home panel, loading of build position 1
/// behind a bar shown at least MINI_LOADING_TIME, then the pause panel.
class QV_CanvasController : public th::Behaviour<QV_CanvasController> {
 public:
  static constexpr const char* kAllPanelClose = "ALL_QV_Panel_Close";
  static constexpr const char* kShowPausePanel = "ShowPausePanel";
  static constexpr int kFirstGameScene = 1;
  static constexpr float kBarFullAt = 0.9f;

  float MINI_LOADING_TIME = 2;
  std::shared_ptr<th::AsyncLoad> async;
  float progressValue = 0;
  th::Ref<th::GameObject> HomePanel;
  th::Ref<th::GameObject> LoadingPanel;
  th::Ref<th::GameObject> PausePanel;
  th::Ref<th::Button> StartButton;
  th::Ref<th::Slider> LoadingSlider;
  th::Ref<th::Text> _infoText;

  void start() override;
  static QV_CanvasController* instance(const th::World& world);
  void StartGame();
  void ShowPauseInfo(const std::string& str);
  void closeallPanel();

 private:
  th::Sequence loading();
};

}  // namespace game
