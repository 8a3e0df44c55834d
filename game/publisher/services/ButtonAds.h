#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/ClientIde.h"

namespace th {
class Log;
}

namespace game {

/// The button-name lists, in lookup order; the asset's keys are the Chinese names.
struct BtnList {
  static constexpr int kStartingEntries = 5;
  std::vector<std::string> bothVendors;  // OV都弹广告按钮
  std::vector<std::string> oppo;         // OPPO广告的按钮
  std::vector<std::string> vivo;         // VIVO广告的按钮
  std::vector<std::string> noAd;         // 不接广告的按钮
  std::vector<std::string> rewarded;     // 激励广告的按钮
  std::vector<std::string> gameplay;     // 游戏操作的按钮
  std::vector<std::string> gameStart;    // 游戏启动的按钮
  std::vector<std::string> pause;        // 游戏暂停的按钮
  std::vector<std::string> settings;     // 游戏设置的按钮
  std::vector<std::string> back;         // 返回功能的按钮
  std::vector<std::string> oldAd;        // 旧的广告的按钮
  /// A new list holds five empty entries in each list.
  BtnList();
};

/// Toggle-name lists; kept with the asset but never consulted.
struct TogList {
  std::vector<std::string> noAd;      // 不接广告的触发器
  std::vector<std::string> gameplay;  // 游戏操作的触发器
  std::vector<std::string> oldAd;     // 旧的广告的触发器
  TogList();
};

/// The "btnManager" asset.
struct ADList {
  bool logOff = false;           // 关闭Log
  bool printButtonNames = true;  // 打印按钮名字
  bool interfaceLog = false;     // 接口Log
  BtnList buttons;               // 按钮列表
  TogList toggles;               // 触发器列表
};

/// Reads the asset's JSON; malformed text or a field of the wrong type is logged and gives none.
std::optional<ADList> parseADList(std::string_view json, th::Log& log);

/// Hangs one more listener on every button and toggle of the loaded scenes after each scene
/// load, and turns a use of one into the guarded ad call its name's list asks for.
class ShowADManager : public th::Behaviour<ShowADManager> {
public:
  static constexpr float kRetrySeconds = 0.5f;

  std::vector<th::Ref<th::Button>> _allButton;
  std::vector<th::Ref<th::Toggle>> _allToggle;
  /// Handle of the scene last scanned; 0 before the first.
  int _thisScene = 0;
  /// The asset, loaded on the first frame.
  std::optional<ADList> _ADList;

  void awake() override;
  void start() override;

  /// The world's live instance, or null.
  static ShowADManager* ShowADOnAnyWhereInstance(const th::World& world);
  /// Makes the ad call the first list holding `btn_name` asks for.
  static void ClickEvent(th::World& world, const std::string& btn_name);
  /// Logs `info` unless the asset switches the log off.
  static void ShowClickTipe(th::World& world, const std::string& info);

  void isNewScene();
  void CreateListener();
  /// Removes every listener of the collected buttons and toggles, the game's own included.
  void CleanAllBtnListener();

private:
  th::SequenceId retry_ = 0;
};

/// Requests a fixed ad kind when a pointer goes down on its control; failures stay silent.
class ClickAD : public th::Behaviour<ClickAD>, public th::PointerHandler {
public:
  ADClass _adtype = ADClass::ShowADOnAnyWhere;
  unsigned handledPointerEvents() const override { return kDown; }
  void onPointerDown(const th::PointerEventData& event) override;
};

/// Guarded host call by name with its own failure log.
class OV_ClickAD : public th::Behaviour<OV_ClickAD>, public th::PointerHandler {
public:
  static void ShowAD(th::World& world, std::string_view name);
  unsigned handledPointerEvents() const override { return kDown; }
};

/// A stage-end element: hides its continue element whenever shown; Onclick requests "108".
class ShowADOnFinish : public th::Behaviour<ShowADOnFinish> {
public:
  th::Ref<th::GameObject> JIXUYOUXI;
  void onEnable() override;
  void Onclick();
};

}  // namespace game
