#include "game/publisher/services/NativeAdData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

constexpr int kCreativeFamily = 100;

// Absent keys leave the default; a present key of the wrong type throws, failing the message.
template <class T>
void field(const Json& j, const char* key, T& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace

void from_json(const Json& j, QRNNaviteAdItem& a) {
  field(j, "adId", a.adId);
  field(j, "title", a.title);
  field(j, "desc", a.desc);
  field(j, "source", a.source);
  field(j, "icon", a.icon);
  field(j, "imgUrlList", a.imgUrlList);
  field(j, "videoUrlList", a.videoUrlList);
  field(j, "videoRatio", a.videoRatio);
  field(j, "logoUrl", a.logoUrl);
  field(j, "clickBtnTxt", a.clickBtnTxt);
  field(j, "creativeType", a.creativeType);
  field(j, "interactionType", a.interactionType);
}

void to_json(Json& j, const QRNNaviteAdItem& a) {
  j = Json{{"adId", a.adId},         {"title", a.title},           {"desc", a.desc},
           {"source", a.source},     {"icon", a.icon},             {"imgUrlList", a.imgUrlList},
           {"videoUrlList", a.videoUrlList}, {"videoRatio", a.videoRatio}, {"logoUrl", a.logoUrl},
           {"clickBtnTxt", a.clickBtnTxt},   {"creativeType", a.creativeType},
           {"interactionType", a.interactionType}};
}

void from_json(const Json& j, QRNADConfig& c) {
  field(j, "closeBgBtn", c.closeBgBtn);
  field(j, "isTest", c.isTest);
  field(j, "isTextBtn", c.isTextBtn);
  field(j, "closeBtnWidth", c.closeBtnWidth);
  field(j, "closeBtnHeight", c.closeBtnHeight);
  field(j, "closePosX", c.closePosX);
  field(j, "closePosY", c.closePosY);
}

void to_json(Json& j, const QRNADConfig& c) {
  j = Json{{"closeBgBtn", c.closeBgBtn},       {"isTest", c.isTest},     {"isTextBtn", c.isTextBtn},
           {"closeBtnWidth", c.closeBtnWidth}, {"closeBtnHeight", c.closeBtnHeight},
           {"closePosX", c.closePosX},         {"closePosY", c.closePosY}};
}

void from_json(const Json& j, QRNIconAd& i) {
  field(j, "type", i.type);
  field(j, "horizontal", i.horizontal);
  field(j, "vertical", i.vertical);
  field(j, "horizontal_num", i.horizontal_num);
  field(j, "vertical_num", i.vertical_num);
}

void to_json(Json& j, const QRNIconAd& i) {
  j = Json{{"type", i.type},
           {"horizontal", i.horizontal},
           {"vertical", i.vertical},
           {"horizontal_num", i.horizontal_num},
           {"vertical_num", i.vertical_num}};
}

std::optional<QRNNaviteAdData> parseNativeAd(std::string_view json, th::Log& log) {
  const Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error("native ad: the message is not a JSON object; nothing is shown");
    return std::nullopt;
  }
  try {
    QRNNaviteAdData data;
    field(doc, "adList", data.adList);
    field(doc, "code", data.code);
    field(doc, "config", data.config);
    field(doc, "icon", data.icon);
    return data;
  } catch (const Json::exception& e) {
    log.error(std::string("native ad: a field has the wrong type (") + e.what() + "); nothing is shown");
    return std::nullopt;
  }
}

std::string toJson(const QRNNaviteAdData& data) {
  const Json j{{"adList", data.adList}, {"code", data.code}, {"config", data.config}, {"icon", data.icon}};
  return j.dump();
}

std::string toJson(const QRNADConfig& config) { return Json(config).dump(); }

NativeLayout layoutFor(int creativeType) {
  const int type = creativeType > kCreativeFamily ? creativeType - kCreativeFamily : creativeType;
  switch (type) {
    case 2:
    case 3:
    case 4: return NativeLayout::BigPicture;
    case 6:
    case 9: return NativeLayout::VideoPoster;
    case 7: return NativeLayout::SmallPicture;
    case 8: return NativeLayout::ThreePictures;
    default: return NativeLayout::TextOnly;
  }
}

IconPlacement positionAssay(th::Vector2 size, const QRNIconAd& icon, th::Vector2 screen) {
  const float w = size.x / 2;
  const float h = size.y / 2;
  const auto H = static_cast<float>(icon.horizontal_num);
  const auto V = static_cast<float>(icon.vertical_num);
  IconPlacement p;
  if (icon.horizontal == "left") {
    p.anchor.x = 0;
    p.position.x = w + H;
  } else if (icon.horizontal == "right") {
    p.anchor.x = 1;
    p.position.x = -(w + H);
  } else {
    p.anchor.x = 0.5f;
    p.position.x = H;
  }
  if (icon.vertical == "top") {
    p.anchor.y = 1;
    p.position.y = -(h + V);
  } else if (icon.vertical == "bottom") {
    p.anchor.y = 0;
    p.position.y = h + V;
  } else {
    p.anchor.y = 0.5f;
    p.position.y = V;
  }
  // Keeps the sign: a box pushed past the far edge stops at it.
  const float limitX = std::max(0.0f, screen.x - w);
  const float limitY = std::max(0.0f, screen.y - h);
  p.position.x = std::copysign(std::min(std::abs(p.position.x), limitX), p.position.x);
  p.position.y = std::copysign(std::min(std::abs(p.position.y), limitY), p.position.y);
  return p;
}

}  // namespace game
