/*
 * Draws one native ad from a host message and tells the host what the player does with it. The
 * message text is parsed, then showNativeAD resets the view, fills the texts, close button and
 * pictures, and shows the root object last, just before the display report. The click and download
 * reports share adId, and while it is empty they send nothing. Picture downloads go through
 * pictures_, which is cancelled on a reset and on destruction.
 */
#include "game/publisher/services/ADCanvasInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/services/detail/Followers.h"
#include "game/publisher/services/detail/NativeAdShared.h"

namespace game {

void ADCanvasInfo::awake() {
  // The listeners hold this Ref and test it before use, because a message may arrive after the
  // component is gone.
  th::Ref<ADCanvasInfo> self(*this);
  detail::listen(*this, ClientIdeMessage::kCallNaviteData, [self](const th::MessageArg& arg) {
    if (!self) return;
    // Empty text is not handed to the parser; it ends in the same failure log as text that does
    // not parse.
    auto data = arg.text().empty() ? std::nullopt : parseNativeAd(arg.text(), self->world().log());
    if (!data) {
      self->log().info("原生加载失败");
      return;
    }
    self->showNativeAD(*data);
  });
  detail::listen(*this, ClientIdeMessage::kHideNavite, [self](const th::MessageArg&) {
    if (self) self->onCallNativeClose();
  });
}

void ADCanvasInfo::start() { detail::fitCanvasToScreen(*this); }

void ADCanvasInfo::onDestroy() { pictures_.cancelAll(world()); }

void ADCanvasInfo::infoNative() {
  // Cancelled before the slots are cleared, so that a download still under way does not fill a
  // slot just emptied.
  pictures_.cancelAll(world());
  for (auto* group : {&AdImageGroup, &AdSmallGroup, &AdThreeGroup, &AdVideoGroup}) detail::show(*group, false);
  detail::setText(AdSourceText, "");
  detail::setText(AdTitle, "");
  detail::setText(AdBtnText, "");
  for (auto* slot : {&AdImage, &AdSmallImage, &AdThreeGroupImage, &Advideo}) detail::clearPicture(*slot);
  for (auto& slot : AdThreeImages) detail::clearPicture(slot);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
}

void ADCanvasInfo::showNativeAD(const QRNNaviteAdData& data) {
  // The reset comes before the checks, so a message with another code or an empty list still wipes
  // the previous ad's texts and pictures.
  infoNative();
  log().info(toJson(data) + "=================>>>>>>>>>>>");
  if (data.code != QRNNaviteAdData::kShownCode) return;
  if (data.adList.empty()) {
    log().error("ADCanvasInfo: the native ad lists no item; nothing is shown");
    return;
  }
  const QRNNaviteAdItem& item = data.adList.front();
  detail::setText(AdSourceText, item.source);
  detail::setText(AdBtnText, item.clickBtnTxt);
  detail::setText(AdTitle, item.title);
  log().info(toJson(data.config) + "============>希纳是");
  detail::placeCloseButton(AdCloseBtn, AdCloseIcon, data.config);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  // On false the root object is not activated, adId keeps its former value and no display is
  // reported.
  if (!detail::showCreative(*this, item)) return;
  detail::show(NativeAd, true);
  adId = item.adId;
  detail::report(world(), "", kReportShow, adId);
}

void ADCanvasInfo::showAdBigImage(const std::string& url) {
  pictures_.load(world(), AdImage, url, num);
  detail::show(AdImageGroup, true);
}

void ADCanvasInfo::showAdSmallImage(const std::string& url) {
  pictures_.load(world(), AdSmallImage, url, num);
  detail::show(AdSmallGroup, true);
}

void ADCanvasInfo::showAdVideo(const std::string& url) {
  pictures_.load(world(), Advideo, url, num);
  detail::show(AdVideoGroup, true);
}

bool ADCanvasInfo::showAdThree(const std::vector<std::string>& urls) {
  const bool fits = detail::fillThree(world(), pictures_, AdThreeGroupImage, AdThreeImages, urls, num);
  detail::show(AdThreeGroup, true);
  if (!fits) log().error("ADCanvasInfo: more pictures than three-picture slots; the ad is not shown");
  return fits;
}

void ADCanvasInfo::clickNativeBtn() {
  log().info("点击广告");
  if (!adId.empty()) detail::report(world(), "", kReportClick, adId);
}

void ADCanvasInfo::onNativeDownload() {
  log().info("点击下载按钮");
  if (!adId.empty()) detail::report(world(), "", kReportDownload, adId);
}

// infoNative leaves adId alone, which is why the close report can still name the ad after the
// reset.
void ADCanvasInfo::onNativeClose() {
  log().info("关闭广告");
  detail::show(NativeAd, false);
  infoNative();
  detail::report(world(), "", kReportClose, adId);
}

void ADCanvasInfo::onCallNativeClose() {
  detail::show(NativeAd, false);
  infoNative();
}

void ADCanvasInfo::clickNativeCloseBg() {
  log().info("点击关闭");
  // Two gates apply: the flag from the config here, then the non-empty adId in clickNativeBtn.
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

}  // namespace game
