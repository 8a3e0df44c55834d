#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace game
