/*
 * Turns the host's JSON into native-ad structs and back, and works out which picture layout an ad
 * uses and where an icon ad floats. One key list per struct, eachField, drives both directions:
 * readFields passes each key to a field overload, writeFields stores it, and the from_json and
 * to_json hooks let the JSON library reach them for nested structs and vectors. parseNativeAd
 * turns the exceptions thrown on the way into a log line and an empty result. layoutFor and
 * positionAssay are pure calculations.
 */
#include "game/publisher/services/NativeAdData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "game/publisher/JsonNumber.h"

namespace game {

namespace {

using Json = nlohmann::json;

constexpr int kCreativeFamily = 100;
// The host's creative type codes, grouped by the layout they ask for.
constexpr int kBigPictureTypes[] = {2, 3, 4};
constexpr int kVideoPosterTypes[] = {6, 9};
constexpr int kSmallPictureType = 7;
constexpr int kThreePicturesType = 8;

// Absent keys leave the default; a present key of the wrong type throws, failing the message.
template <class T>
void field(const Json& j, const char* key, T& into) {
  // A null counts as absent. The conversion finishes before the assignment, so a throw leaves the
  // old value in place.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = it->get<T>();
}

/// An integer field that is not a whole number within int range.
struct BadInteger : std::runtime_error {
  BadInteger(const char* key, const Json& value)
      : std::runtime_error(std::string("\"") + key + "\" must be a whole number within int range, not " + value.dump()) {}
};

// Overload resolution prefers this non-template version for int members. The library's own
// get<int> would quietly cut 2.7 to 2, while this one throws and so rejects the whole message.
void field(const Json& j, const char* key, int& into) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  const std::optional<int> whole = jsonInt(*it);
  if (!whole) throw BadInteger(key, *it);
  into = *whole;
}

// Each message struct lists its keys once; reading and writing both walk that list.
template <class Item, class F>
  requires std::same_as<std::remove_const_t<Item>, QRNNaviteAdItem>
void eachField(Item& a, F&& f) {
  f("adId", a.adId);
  f("title", a.title);
  f("desc", a.desc);
  f("source", a.source);
  f("icon", a.icon);
  f("imgUrlList", a.imgUrlList);
  f("videoUrlList", a.videoUrlList);
  f("videoRatio", a.videoRatio);
  f("logoUrl", a.logoUrl);
  f("clickBtnTxt", a.clickBtnTxt);
  f("creativeType", a.creativeType);
  f("interactionType", a.interactionType);
}

template <class Config, class F>
  requires std::same_as<std::remove_const_t<Config>, QRNADConfig>
void eachField(Config& c, F&& f) {
  f("closeBgBtn", c.closeBgBtn);
  f("isTest", c.isTest);
  f("isTextBtn", c.isTextBtn);
  f("closeBtnWidth", c.closeBtnWidth);
  f("closeBtnHeight", c.closeBtnHeight);
  f("closePosX", c.closePosX);
  f("closePosY", c.closePosY);
}

template <class Icon, class F>
  requires std::same_as<std::remove_const_t<Icon>, QRNIconAd>
void eachField(Icon& i, F&& f) {
  f("type", i.type);
  f("horizontal", i.horizontal);
  f("vertical", i.vertical);
  f("horizontal_num", i.horizontal_num);
  f("vertical_num", i.vertical_num);
}

template <class T>
void readFields(const Json& j, T& into) {
  eachField(into, [&](const char* key, auto& value) { field(j, key, value); });
}

template <class T>
void writeFields(Json& j, const T& from) {
  j = Json::object();
  eachField(from, [&](const char* key, const auto& value) { j[key] = value; });
}

}  // namespace

// These hooks sit in the structs' own namespace because the JSON library finds them by
// argument-dependent lookup, which would not search the unnamed namespace above.
void from_json(const Json& j, QRNNaviteAdItem& a) { readFields(j, a); }
void to_json(Json& j, const QRNNaviteAdItem& a) { writeFields(j, a); }
void from_json(const Json& j, QRNADConfig& c) { readFields(j, c); }
void to_json(Json& j, const QRNADConfig& c) { writeFields(j, c); }
void from_json(const Json& j, QRNIconAd& i) { readFields(j, i); }
void to_json(Json& j, const QRNIconAd& i) { writeFields(j, i); }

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
  } catch (const BadInteger& e) {
    // BadInteger derives from std::runtime_error, not from the library's exception type, so it
    // needs its own handler.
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
  // 103 becomes 3 and takes the big picture; 100 is not above the family base and stays 100, and
  // 203 becomes 103, so both end up as text only.
  const int type = creativeType > kCreativeFamily ? creativeType - kCreativeFamily : creativeType;
  const auto isOneOf = [type](const auto& types) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
  };
  if (isOneOf(kBigPictureTypes)) return NativeLayout::BigPicture;
  if (isOneOf(kVideoPosterTypes)) return NativeLayout::VideoPoster;
  if (type == kSmallPictureType) return NativeLayout::SmallPicture;
  if (type == kThreePicturesType) return NativeLayout::ThreePictures;
  return NativeLayout::TextOnly;
}

// With a 100 by 50 box, "right" with 20 and "top" with 10, the anchor is (1, 1) and the position
// (-(50 + 20), -(25 + 10)) = (-70, -35): the offsets run inward from the named edge and y grows
// upward. Half the box is added so that a box positioned by its centre lies wholly inside that
// edge.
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
  // On a 1024-wide screen a 100-wide box has limit 974, so "right" with 2000 gives -2050 and ends
  // at -974. A box more than twice as wide as the screen would make the limit negative, so it is
  // held at 0.
  p.position.x = std::copysign(std::min(std::abs(p.position.x), limitX), p.position.x);
  p.position.y = std::copysign(std::min(std::abs(p.position.y), limitY), p.position.y);
  return p;
}

}  // namespace game
