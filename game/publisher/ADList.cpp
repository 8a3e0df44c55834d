/*
 * Turns the JSON text of the button asset into an ADList, starting from a default-built list and
 * overwriting the fields whose keys are present. Failure is caught in two stages: text that is not
 * a JSON object is turned away before a field is read, while a failed conversion throws inside the
 * library and is caught around the reads. Either way the caller gets nullopt, not a half-filled
 * list.
 */
#include "game/publisher/ADList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

void readList(const Json& j, const char* key, std::vector<std::string>& into) {
  // A present key replaces the whole vector: an array of two names leaves two entries, while a
  // missing key keeps the five empty starting entries.
  if (auto it = j.find(key); it != j.end()) into = it->get<std::vector<std::string>>();
}

void readFlag(const Json& j, const char* key, bool& into) {
  if (auto it = j.find(key); it != j.end()) into = it->get<bool>();
}

}  // namespace

BtnList::BtnList() {
  for (auto* list :
       {&bothVendors, &oppo, &vivo, &noAd, &rewarded, &gameplay, &gameStart, &pause, &settings, &back, &oldAd})
    list->assign(kStartingEntries, "");
}

TogList::TogList() {
  for (auto* list : {&noAd, &gameplay, &oldAd}) list->assign(BtnList::kStartingEntries, "");
}

std::optional<ADList> parseADList(std::string_view json, th::Log& log) {
  // With exceptions off, malformed text comes back as a discarded value instead of throwing, so it
  // has to be tested for.
  const Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error("ADList: \"btnManager\" is not a JSON object; no button requests ads");
    return std::nullopt;
  }
  try {
    ADList list;
    readFlag(doc, "关闭Log", list.logOff);
    readFlag(doc, "打印按钮名字", list.printButtonNames);
    readFlag(doc, "接口Log", list.interfaceLog);
    if (auto b = doc.find("按钮列表"); b != doc.end()) {
      BtnList& l = list.buttons;
      readList(*b, "OV都弹广告按钮", l.bothVendors);
      readList(*b, "OPPO广告的按钮", l.oppo);
      readList(*b, "VIVO广告的按钮", l.vivo);
      readList(*b, "不接广告的按钮", l.noAd);
      readList(*b, "激励广告的按钮", l.rewarded);
      readList(*b, "游戏操作的按钮", l.gameplay);
      readList(*b, "游戏启动的按钮", l.gameStart);
      readList(*b, "游戏暂停的按钮", l.pause);
      readList(*b, "游戏设置的按钮", l.settings);
      readList(*b, "返回功能的按钮", l.back);
      readList(*b, "旧的广告的按钮", l.oldAd);
    }
    if (auto t = doc.find("触发器列表"); t != doc.end()) {
      readList(*t, "不接广告的触发器", list.toggles.noAd);
      readList(*t, "游戏操作的触发器", list.toggles.gameplay);
      readList(*t, "旧的广告的触发器", list.toggles.oldAd);
    }
    return list;
  } catch (const Json::exception& e) {
    log.error(std::string("ADList: \"btnManager\" has a field of the wrong type (") + e.what() +
              "); no button requests ads");
    return std::nullopt;
  }
}

}  // namespace game
