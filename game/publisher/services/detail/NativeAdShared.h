/*
 * Holds the steps that native ad views have in common: choosing a layout for a creative, loading
 * its pictures, placing the close button and reporting to the host. showCreative maps the creative
 * type to a layout and calls back into the view, whose return value tells whether the ad may be
 * shown. fillThree serves the layout with several pictures.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/publisher/services/NativeAdData.h"
#include "game/publisher/services/NativePictures.h"
#include "game/publisher/services/detail/ViewHelpers.h"

// What the full and the icon native-ad views share; internal to game/publisher/services.
namespace game::detail {

inline constexpr const char* kIconPrefix = "icon_";
inline constexpr std::uint8_t kCloseGreen = 255;
inline constexpr std::uint8_t kCloseBlue = 34;
// Test builds show where the invisible close button lies.
inline constexpr std::uint8_t kCloseTestAlpha = 120;

// Drops both the path and the loaded picture, so neither outlives the ad.
inline void clearPicture(const th::Ref<th::RawImage>& slot) {
  if (!slot) return;
  slot->texture.clear();
  slot->picture.reset();
}

inline void placeCloseButton(const th::Ref<th::RectBox>& button, const th::Ref<th::Image>& icon, const QRNADConfig& c) {
  if (button) {
    button->setSizeDelta({static_cast<float>(c.closeBtnWidth), static_cast<float>(c.closeBtnHeight)});
    // The configured Y is negated: closePosY 40 places the button at y = -40.
    button->setAnchoredPosition({static_cast<float>(c.closePosX), -static_cast<float>(c.closePosY)});
  }
  // Alpha is 120 in a test configuration and 0 otherwise; only the icon's colour changes, not the
  // button's size or position.
  if (icon) icon->color = th::Color::fromBytes(0, kCloseGreen, kCloseBlue, c.isTest ? kCloseTestAlpha : 0);
}

// An empty result means no picture, which showCreative checks for.
inline std::string firstPicture(const QRNNaviteAdItem& item) {
  return item.imgUrlList.empty() ? "" : item.imgUrlList[0];
}

inline void report(th::World& world, std::string_view prefix, std::string_view what, const std::string& id) {
  ClientIdeSystem::Control(world, std::string(prefix) + std::string(what), id);
}

/// The picture choice shared by both views; false when the ad must not be shown.
template <class View>
bool showCreative(View& view, const QRNNaviteAdItem& item) {
  // View must offer showAdBigImage, showAdVideo, showAdSmallImage and showAdThree, the last
  // returning bool.
  const std::string first = firstPicture(item);
  switch (layoutFor(item.creativeType)) {
    case NativeLayout::BigPicture:
      if (first.empty()) return false;
      view.showAdBigImage(first);
      return true;
    case NativeLayout::VideoPoster:
      if (first.empty()) return false;
      view.showAdVideo(first);
      return true;
    case NativeLayout::SmallPicture:
      view.world().log().info("[vanta] 加载SmallImage");
      // Unlike the big picture and the video poster, a small-picture ad without a picture is still
      // shown.
      if (!first.empty()) view.showAdSmallImage(first);
      return true;
    case NativeLayout::ThreePictures:
      if (item.imgUrlList.empty()) return false;
      return view.showAdThree(item.imgUrlList);
    case NativeLayout::TextOnly:
      return true;
  }
  // Reached only when the layout matches none of the cases above.
  return true;
}

// The first picture goes to `own` as well as to the first slot. With four addresses and three
// slots, three slots are loaded and the result is false; with two addresses the third slot is left
// untouched and the result is true.
inline bool fillThree(th::World& world, NativePictures& pictures, const th::Ref<th::RawImage>& own,
                      const std::vector<th::Ref<th::RawImage>>& slots, const std::vector<std::string>& urls, int& num) {
  if (!urls.empty()) pictures.load(world, own, urls[0], num);
  for (std::size_t i = 0; i < urls.size() && i < slots.size(); ++i) pictures.load(world, slots[i], urls[i], num);
  return urls.size() <= slots.size();
}

/// Subscribes `view` to a receiver event; the subscription ends with the view.
template <class F>
void listen(th::Component& view, std::string_view event, F handler) {
  view.world().events().subscribe(event, view, std::move(handler));
}

}  // namespace game::detail
