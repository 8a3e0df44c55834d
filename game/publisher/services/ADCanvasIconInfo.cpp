/*
 * Shows one native icon ad at a time and reports what happens to it to the host. Messages from the
 * host enter through the three listeners set up in awake: new ad data, hide, and set visible.
 * showNativeAD clears the previous ad, fills either the mini or the full view, and reveals the
 * root group last. adId links the later click, download and close reports to the ad that was
 * shown.
 */
#include "game/publisher/services/ADCanvasIconInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/services/ADCanvasInfo.h"
#include "game/publisher/services/detail/NativeAdShared.h"

namespace game {

void ADCanvasIconInfo::awake() {
  // The handlers hold a checked reference instead of this, so a message that arrives after the
  // component is gone does nothing.
  th::Ref<ADCanvasIconInfo> self(*this);
  detail::listen(*this, ClientIdeMessage::kCallIconNaviteData, [self](const th::MessageArg& arg) {
    if (!self) return;
    // Empty text is not parsed at all. Without usable data the handler returns before
    // showNativeAD, so an ad already on screen stays as it is.
    auto data = arg.text().empty() ? std::nullopt : parseNativeAd(arg.text(), self->world().log());
    if (!data) {
      self->log().info("原生ICON加载失败");
      return;
    }
    self->showNativeAD(*data);
  });
  detail::listen(*this, ClientIdeMessage::kHideIconNavite, [self](const th::MessageArg&) {
    if (self) self->onCallNativeClose();
  });
  detail::listen(*this, ClientIdeMessage::kIconSetActive, [self](const th::MessageArg& arg) {
    // Only the exact text "true" shows the icon; any other text hides it.
    if (self) self->setIconShow(arg.text() == "true");
  });
}

// Cancels picture loads still under way, so none finishes into a destroyed component's slots.
void ADCanvasIconInfo::onDestroy() { pictures_.cancelAll(world()); }

// Returns the views to blank. Loads are cancelled first, or a late picture of the old ad could
// land in a slot just cleared. The root group and adId are left alone, which is why the close
// report can still name the ad after a reset.
void ADCanvasIconInfo::infoNative() {
  pictures_.cancelAll(world());
  for (auto* group :
       {&Icon_AdImageGroup, &Icon_AdSmallGroup, &Icon_AdThreeGroup, &Icon_AdVideoGroup, &Icon_miniAD, &Icon_NativeAd})
    detail::show(*group, false);
  detail::setText(Icon_AdSourceText, "");
  detail::setText(Icon_AdTitle, "");
  for (auto* slot : {&Icon_AdImage, &Icon_AdSmallImage, &Icon_AdThreeGroupImage, &Icon_Advideo, &Icon_miniAdImage})
    detail::clearPicture(*slot);
  for (auto& slot : Icon_AdThreeImages) detail::clearPicture(slot);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
}

void ADCanvasIconInfo::showNativeAD(const QRNNaviteAdData& data) {
  infoNative();
  log().info(toJson(data) + "=================>>>>>>>>>>>");
  // The reset has already run, so data with any other code leaves the views blank.
  if (data.code != QRNNaviteAdData::kShownCode) return;
  if (data.adList.empty()) {
    log().error("ADCanvasIconInfo: the icon ad lists no item; nothing is shown");
    return;
  }
  // Only the first item of the list is used.
  const QRNNaviteAdItem& item = data.adList.front();
  detail::setText(Icon_AdTitle, item.title);
  detail::setText(Icon_AdSourceText, item.source);
  // Both views are placed, whichever is shown later; a missing view or one without a RectBox is
  // skipped.
  for (auto* view : {&Icon_NativeAd, &Icon_miniAD})
    if (*view)
      if (auto* box = (*view)->getComponent<th::RectBox>()) positionAssay(*box, data.icon);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  // The icon type picks the view: the mini type shows a single picture, other types use the full
  // view with its creative groups.
  if (data.icon.type == kMiniPictureType) {
    detail::placeCloseButton(Icon_miniAdCloseBtn, Icon_miniAdCloseIcon, data.config);
    // Prefers the item's icon and falls back to its first picture when the icon address is empty.
    showADMiniImage(item.icon.empty() ? detail::firstPicture(item) : item.icon);
  } else {
    detail::placeCloseButton(Icon_AdCloseBtn, Icon_AdCloseIcon, data.config);
    // A creative that cannot be shown stops here, before the view is revealed, adId is replaced or
    // a show is reported.
    if (!detail::showCreative(*this, item)) return;
    detail::show(Icon_NativeAd, true);
  }
  detail::show(Icon_NativeGroup, true);
  adId = item.adId;
  detail::report(world(), detail::kIconPrefix, ADCanvasInfo::kReportShow, adId);
}

// Converts the screen size to canvas units before the placement is worked out: 1080 by 1920 at a
// scale of 2 becomes 540 by 960. Without a canvas the scale is 1 and the default ScreenInfo is
// used.
void ADCanvasIconInfo::positionAssay(th::RectBox& rect, const QRNIconAd& icon) {
  th::ScreenInfo screen;
  float scale = 1;
  if (auto* canvas = rect.canvas()) {
    screen = canvas->screen();
    scale = canvas->scaleFactor();
  }
  const th::Vector2 size{rect.rect().width, rect.rect().height};
  const th::Vector2 screenUnits{screen.size().x / scale, screen.size().y / scale};
  // The qualifier is needed: inside the class, the plain name finds this member and hides the
  // namespace function that does the calculation.
  const IconPlacement p = game::positionAssay(size, icon, screenUnits);
  // Both anchors get the same point, so the view is placed relative to one spot instead of being
  // stretched between two.
  rect.setAnchors(p.anchor, p.anchor);
  rect.setAnchoredPosition(p.position);
}

// Switches the root group only. The content stays filled, so hiding and showing again brings back
// the same ad without a new load.
void ADCanvasIconInfo::setIconShow(bool visible) { detail::show(Icon_NativeGroup, visible); }

void ADCanvasIconInfo::showAdBigImage(const std::string& url) {
  pictures_.load(world(), Icon_AdImage, url, num);
  detail::show(Icon_AdImageGroup, true);
}

void ADCanvasIconInfo::showAdSmallImage(const std::string& url) {
  pictures_.load(world(), Icon_AdSmallImage, url, num);
  detail::show(Icon_AdSmallGroup, true);
}

void ADCanvasIconInfo::showAdVideo(const std::string& url) {
  pictures_.load(world(), Icon_Advideo, url, num);
  detail::show(Icon_AdVideoGroup, true);
}

// Returns false when there are more pictures than slots, so the caller can give up on the ad.
bool ADCanvasIconInfo::showAdThree(const std::vector<std::string>& urls) {
  const bool fits = detail::fillThree(world(), pictures_, Icon_AdThreeGroupImage, Icon_AdThreeImages, urls, num);
  detail::show(Icon_AdThreeGroup, true);
  if (!fits) log().error("ADCanvasIconInfo: more pictures than three-picture slots; the ad is not shown");
  return fits;
}

// Without an address the view is still shown, just with no picture loaded.
void ADCanvasIconInfo::showADMiniImage(const std::string& url) {
  if (!url.empty()) pictures_.load(world(), Icon_miniAdImage, url, num);
  detail::show(Icon_miniAD, true);
}

void ADCanvasIconInfo::clickNativeBtn() {
  log().info("点击广告");
  // Before the first ad has been shown adId is empty, and there is nothing to report a click for.
  if (!adId.empty()) detail::report(world(), detail::kIconPrefix, ADCanvasInfo::kReportClick, adId);
}

void ADCanvasIconInfo::onNativeDownload() {
  log().info("点击下载按钮");
  if (!adId.empty()) detail::report(world(), detail::kIconPrefix, ADCanvasInfo::kReportDownload, adId);
}

// The player's own close: it hides and clears the ad and reports it. A hide ordered by the host
// goes through onCallNativeClose, which does the same but sends no report.
void ADCanvasIconInfo::onNativeClose() {
  log().info("关闭广告");
  detail::show(Icon_NativeGroup, false);
  infoNative();
  detail::report(world(), detail::kIconPrefix, ADCanvasInfo::kReportClose, adId);
}

void ADCanvasIconInfo::onCallNativeClose() {
  detail::show(Icon_NativeGroup, false);
  infoNative();
}

// A press on the close button's background counts as an ad click only if the ad's config asked for
// it; infoNative sets the flag back to false between ads.
void ADCanvasIconInfo::clickNativeCloseBg() {
  log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

// Follows the same rule for the text area, using the ad's isTextBtn setting.
void ADCanvasIconInfo::clickNativeTextGroup() {
  log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

}  // namespace game
