/*
 * Shows native ads in two views, a full one and a floating icon one, driven by receiver events.
 * Each view subscribes in awake; a data event is parsed and passed to showNativeAD, which first
 * resets the view, then fills texts, close button and pictures, and last reveals its root and
 * reports the show to the host. NativePictures runs the downloads and remembers the unfinished
 * ones, so a reset or destruction can cancel them. Taps report back with the stored adId. The copy
 * constructors list members by hand and leave out the downloads and adId.
 */
#include "game/publisher/services/NativeAdViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/ClientIdeSystem.h"

namespace game {

namespace {

constexpr const char* kIconPrefix = "icon_";
constexpr std::uint8_t kCloseGreen = 255;
constexpr std::uint8_t kCloseBlue = 34;
// Test builds show where the invisible close button lies.
constexpr std::uint8_t kCloseTestAlpha = 120;
constexpr th::Vector2 kLandscapeReference{1024, 576};
constexpr th::Vector2 kPortraitReference{576, 1024};
constexpr float kMatchHeight = 1;
constexpr float kMatchWidth = 0;

// A view may leave slots unset, so this helper and the next ones skip an empty Ref.
void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

void setText(const th::Ref<th::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void clearPicture(const th::Ref<th::RawImage>& slot) {
  if (slot) slot->texture.clear();
}

// The config counts y downward while the canvas counts it upward, hence the minus: closePosY 20
// puts the button at y -20. Size and tint are applied separately, as either Ref may be unset.
void placeCloseButton(const th::Ref<th::RectBox>& button, const th::Ref<th::Image>& icon, const QRNADConfig& c) {
  if (button) {
    button->setSizeDelta({static_cast<float>(c.closeBtnWidth), static_cast<float>(c.closeBtnHeight)});
    button->setAnchoredPosition({static_cast<float>(c.closePosX), -static_cast<float>(c.closePosY)});
  }
  if (icon) icon->color = th::Color::fromBytes(0, kCloseGreen, kCloseBlue, c.isTest ? kCloseTestAlpha : 0);
}

std::string firstPicture(const QRNNaviteAdItem& item) { return item.imgUrlList.empty() ? "" : item.imgUrlList[0]; }

// The download system is created by the first picture request in a world and shared by both views
// afterwards.
th::WebDownloads& downloads(th::World& world) {
  if (auto* d = world.findSystem<th::WebDownloads>()) return *d;
  return world.addSystem<th::WebDownloads>(world.log());
}

// Both views send the same action names; the icon view puts "icon_" in front, so the host can tell
// their reports apart.
void report(th::World& world, std::string_view prefix, std::string_view what, const std::string& id) {
  ClientIdeSystem::Control(world, std::string(prefix) + std::string(what), id);
}

/// The picture choice shared by both views; false when the ad must not be shown.
template <class View>
bool showCreative(View& view, const QRNNaviteAdItem& item) {
  const std::string first = firstPicture(item);
  switch (layoutFor(item.creativeType)) {
    case NativeLayout::BigPicture:
      // Refusing before the view is touched keeps the picture group hidden and starts no download.
      if (first.empty()) return false;
      view.showAdBigImage(first);
      return true;
    case NativeLayout::VideoPoster:
      // The video layout shows a still poster: its address is the first of imgUrlList, and
      // videoUrlList is not read.
      if (first.empty()) return false;
      view.showAdVideo(first);
      return true;
    case NativeLayout::SmallPicture:
      view.world().log().info("[vanta] 加载SmallImage");
      // Unlike the big layouts, a small-picture ad without a picture is still shown; its group
      // just stays hidden and the texts remain.
      if (!first.empty()) view.showAdSmallImage(first);
      return true;
    case NativeLayout::ThreePictures:
      // An empty list must be refused here, because fillThree would count zero pictures as fitting
      // and the ad would open blank.
      if (item.imgUrlList.empty()) return false;
      return view.showAdThree(item.imgUrlList);
    case NativeLayout::TextOnly: return true;
  }
  return true;
}

// The first picture goes both to the group's own slot and to slot 0. With three slots, two
// addresses start three loads, leave the last slot blank and return true; four addresses fill all
// three slots, drop the fourth and return false.
bool fillThree(th::World& world, NativePictures& pictures, const th::Ref<th::RawImage>& own,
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

}  // namespace

// Starts one download and returns at once; the slot gets its picture when the answer comes. num
// goes up for each request started, whether or not it succeeds.
void NativePictures::load(th::World& world, const th::Ref<th::RawImage>& slot, const std::string& url, int& num) {
  ++num;
  th::Log& log = world.log();
  log.info("开始加载图片" + url);
  th::WebDownloads& web = downloads(world);
  // The callback is built before fetchPicture returns the id, so both sides share one heap cell
  // that is filled in afterwards.
  auto id = std::make_shared<th::WebDownloads::Id>(0);
  *id = web.fetchPicture(url, [this, &log, slot, id](const th::PictureResult& r) {
    // A finished request leaves the pending list first, on success and failure alike, so cancelAll
    // deals only with requests still under way.
    std::erase(pending_, *id);
    log.info(std::string("请求完毕") + (r.ok ? "True" : "False"));
    if (!r.ok) {
      log.error(r.error + "-----------------");
      return;
    }
    // The slot's object may have been destroyed while the picture was on its way.
    if (!slot) return;
    slot->texture = r.url;
    log.info("图片加载完成" + r.url);
  });
  pending_.push_back(*id);
  log.info("请求中");
}

// The callbacks hold a plain pointer to this object, so the owner must call this before it goes
// away. It looks the download system up without creating it: where none exists, nothing was
// requested.
void NativePictures::cancelAll(th::World& world) {
  if (auto* web = world.findSystem<th::WebDownloads>())
    for (auto id : pending_) web->cancel(id);
  pending_.clear();
}

// ---- full view ----

ADCanvasInfo::ADCanvasInfo(const ADCanvasInfo& other)
    : th::Behaviour<ADCanvasInfo>(other),
      NativeAd(other.NativeAd), AdImageGroup(other.AdImageGroup), AdImage(other.AdImage),
      AdSmallGroup(other.AdSmallGroup), AdSmallImage(other.AdSmallImage), AdThreeGroup(other.AdThreeGroup),
      AdThreeGroupImage(other.AdThreeGroupImage), AdThreeImages(other.AdThreeImages),
      AdVideoGroup(other.AdVideoGroup), Advideo(other.Advideo), AdTextGroup(other.AdTextGroup),
      AdCloseBtn(other.AdCloseBtn), AdCloseIcon(other.AdCloseIcon), AdBtn(other.AdBtn), AdBtnText(other.AdBtnText),
      AdSourceText(other.AdSourceText), AdTitle(other.AdTitle), AdTextGroupBtn(other.AdTextGroupBtn),
      AdCloseIconBtn(other.AdCloseIconBtn) {}

void ADCanvasInfo::awake() {
  th::Ref<ADCanvasInfo> self(*this);
  listen(*this, ClientIdeMessage::kCallNaviteData, [self](const th::MessageArg& arg) {
    if (!self) return;
    self->log().info("接受到调用命令================>");
    // An empty message skips the parser and its error log. In both failure cases the handler
    // returns before showNativeAD resets anything, so an ad already on screen stays as it is.
    auto data = arg.text().empty() ? std::nullopt : parseNativeAd(arg.text(), self->world().log());
    if (!data) {
      self->log().info("原生加载失败");
      return;
    }
    self->showNativeAD(*data);
  });
  listen(*this, ClientIdeMessage::kHideNavite, [self](const th::MessageArg&) {
    if (self) self->onCallNativeClose();
  });
}

// Picks the reference size once, from the screen's shape at the first frame. A square screen is
// not wider than high and therefore takes the portrait reference; without a scaler or platform the
// canvas keeps its settings.
void ADCanvasInfo::start() {
  auto* scaler = gameObject().getComponent<th::CanvasScaler>();
  auto* platform = world().findSystem<th::Platform>();
  if (!scaler || !platform) return;
  if (platform->screenWidth() > platform->screenHeight())
    scaler->scaleWithScreenSize(kLandscapeReference, kMatchHeight);
  else
    scaler->scaleWithScreenSize(kPortraitReference, kMatchWidth);
}

// Without this, a late picture answer would reach pictures_ after the view is gone.
void ADCanvasInfo::onDestroy() { pictures_.cancelAll(world()); }

// Brings the view back to blank before new data or after closing. Downloads are cancelled first so
// that a late answer for the previous ad cannot fill a slot just cleared. The root NativeAd and
// adId are left alone: the close methods hide the root themselves, and onNativeClose still needs
// the id.
void ADCanvasInfo::infoNative() {
  pictures_.cancelAll(world());
  for (auto* group : {&AdImageGroup, &AdSmallGroup, &AdThreeGroup, &AdVideoGroup}) show(*group, false);
  setText(AdSourceText, "");
  setText(AdTitle, "");
  setText(AdBtnText, "");
  for (auto* slot : {&AdImage, &AdSmallImage, &AdThreeGroupImage, &Advideo}) clearPicture(*slot);
  for (auto& slot : AdThreeImages) clearPicture(slot);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
}

// The reset comes before any check, so even a message with another code or an empty list clears
// the previous ad's texts and pictures.
void ADCanvasInfo::showNativeAD(const QRNNaviteAdData& data) {
  infoNative();
  log().info(toJson(data) + "=================>>>>>>>>>>>");
  if (data.code != QRNNaviteAdData::kShownCode) return;
  if (data.adList.empty()) {
    log().error("ADCanvasInfo: the native ad lists no item; nothing is shown");
    return;
  }
  const QRNNaviteAdItem& item = data.adList.front();
  setText(AdSourceText, item.source);
  setText(AdBtnText, item.clickBtnTxt);
  setText(AdTitle, item.title);
  log().info(toJson(data.config) + "============>希纳是");
  placeCloseButton(AdCloseBtn, AdCloseIcon, data.config);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  // A refused creative returns before the root is shown, the id is stored or the show is reported,
  // so the host is never told of an ad that did not open.
  if (!showCreative(*this, item)) return;
  show(NativeAd, true);
  adId = item.adId;
  report(world(), "", kReportShow, adId);
}

void ADCanvasInfo::showAdBigImage(const std::string& url) {
  pictures_.load(world(), AdImage, url, num);
  show(AdImageGroup, true);
}

void ADCanvasInfo::showAdSmallImage(const std::string& url) {
  pictures_.load(world(), AdSmallImage, url, num);
  show(AdSmallGroup, true);
}

void ADCanvasInfo::showAdVideo(const std::string& url) {
  pictures_.load(world(), Advideo, url, num);
  show(AdVideoGroup, true);
}

// The group is switched on even when there are too many pictures; the false result is what keeps
// showNativeAD from revealing the ad's root.
bool ADCanvasInfo::showAdThree(const std::vector<std::string>& urls) {
  const bool fits = fillThree(world(), pictures_, AdThreeGroupImage, AdThreeImages, urls, num);
  show(AdThreeGroup, true);
  if (!fits) log().error("ADCanvasInfo: more pictures than three-picture slots; the ad is not shown");
  return fits;
}

// Until an ad has been shown there is no id, and the tap is only logged. The close-background and
// text taps also end here when their switches are on.
void ADCanvasInfo::clickNativeBtn() {
  log().info("点击广告");
  if (!adId.empty()) report(world(), "", kReportClick, adId);
}

void ADCanvasInfo::onNativeDownload() {
  log().info("点击下载按钮");
  if (!adId.empty()) report(world(), "", kReportDownload, adId);
}

// The player's own close: it hides the ad and tells the host. infoNative does not clear adId, so
// the report sent after it still names the closed ad.
void ADCanvasInfo::onNativeClose() {
  log().info("关闭广告");
  show(NativeAd, false);
  infoNative();
  report(world(), "", kReportClose, adId);
}

// The host's close, from the hide event: the same clean-up, but with no report, since the host
// started it.
void ADCanvasInfo::onCallNativeClose() {
  show(NativeAd, false);
  infoNative();
}

// The area around the close button counts as an ad click only if the message's closeBgBtn was
// true; the reset turns the switch off until the next ad sets it.
void ADCanvasInfo::clickNativeCloseBg() {
  log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

// ---- icon view ----

ADCanvasIconInfo::ADCanvasIconInfo(const ADCanvasIconInfo& other)
    : th::Behaviour<ADCanvasIconInfo>(other),
      Icon_NativeGroup(other.Icon_NativeGroup), Icon_NativeAd(other.Icon_NativeAd),
      Icon_AdImageGroup(other.Icon_AdImageGroup), Icon_AdImage(other.Icon_AdImage),
      Icon_AdTextGroup(other.Icon_AdTextGroup), Icon_AdSmallGroup(other.Icon_AdSmallGroup),
      Icon_AdSmallImage(other.Icon_AdSmallImage), Icon_AdThreeGroup(other.Icon_AdThreeGroup),
      Icon_AdThreeGroupImage(other.Icon_AdThreeGroupImage), Icon_AdThreeImages(other.Icon_AdThreeImages),
      Icon_AdVideoGroup(other.Icon_AdVideoGroup), Icon_Advideo(other.Icon_Advideo),
      Icon_AdCloseBtn(other.Icon_AdCloseBtn), Icon_AdCloseIcon(other.Icon_AdCloseIcon),
      Icon_AdSourceText(other.Icon_AdSourceText), Icon_AdTitle(other.Icon_AdTitle), Icon_miniAD(other.Icon_miniAD),
      Icon_miniAdImage(other.Icon_miniAdImage), Icon_miniAdCloseBtn(other.Icon_miniAdCloseBtn),
      Icon_miniAdCloseIcon(other.Icon_miniAdCloseIcon), AdTextGroupBtn(other.AdTextGroupBtn),
      AdCloseIconBtn(other.AdCloseIconBtn) {}

// The icon view has its own three events, so the host can drive it apart from the full view.
void ADCanvasIconInfo::awake() {
  th::Ref<ADCanvasIconInfo> self(*this);
  listen(*this, ClientIdeMessage::kCallIconNaviteData, [self](const th::MessageArg& arg) {
    if (!self) return;
    auto data = arg.text().empty() ? std::nullopt : parseNativeAd(arg.text(), self->world().log());
    if (!data) {
      self->log().info("原生ICON加载失败");
      return;
    }
    self->showNativeAD(*data);
  });
  listen(*this, ClientIdeMessage::kHideIconNavite, [self](const th::MessageArg&) {
    if (self) self->onCallNativeClose();
  });
  listen(*this, ClientIdeMessage::kIconSetActive, [self](const th::MessageArg& arg) {
    // Only the exact text "true" shows the icon; "True", "1" or an empty text hides it.
    if (self) self->setIconShow(arg.text() == "true");
  });
}

void ADCanvasIconInfo::onDestroy() { pictures_.cancelAll(world()); }

// Unlike the full view's reset, this also hides the two alternative panels, the normal and the
// mini one, so a change of icon type cannot leave both visible. Icon_NativeGroup, the parent
// switch, is left to the callers.
void ADCanvasIconInfo::infoNative() {
  pictures_.cancelAll(world());
  for (auto* group : {&Icon_AdImageGroup, &Icon_AdSmallGroup, &Icon_AdThreeGroup, &Icon_AdVideoGroup, &Icon_miniAD,
                      &Icon_NativeAd})
    show(*group, false);
  setText(Icon_AdSourceText, "");
  setText(Icon_AdTitle, "");
  for (auto* slot : {&Icon_AdImage, &Icon_AdSmallImage, &Icon_AdThreeGroupImage, &Icon_Advideo, &Icon_miniAdImage})
    clearPicture(*slot);
  for (auto& slot : Icon_AdThreeImages) clearPicture(slot);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
}

// Follows the full view's order, with a placement step added and a choice between the mini panel
// and the normal creative.
void ADCanvasIconInfo::showNativeAD(const QRNNaviteAdData& data) {
  infoNative();
  log().info(toJson(data) + "=================>>>>>>>>>>>");
  if (data.code != QRNNaviteAdData::kShownCode) return;
  if (data.adList.empty()) {
    log().error("ADCanvasIconInfo: the icon ad lists no item; nothing is shown");
    return;
  }
  const QRNNaviteAdItem& item = data.adList.front();
  setText(Icon_AdTitle, item.title);
  setText(Icon_AdSourceText, item.source);
  // Both panels are placed although only one will open, so the placement does not depend on the
  // icon type. A panel without a RectBox keeps its position.
  for (auto* view : {&Icon_NativeAd, &Icon_miniAD})
    if (*view)
      if (auto* box = (*view)->getComponent<th::RectBox>()) positionAssay(*box, data.icon);
  AdTextGroupBtn = data.config.isTextBtn;
  AdCloseIconBtn = data.config.closeBgBtn;
  if (data.icon.type == kMiniPictureType) {
    placeCloseButton(Icon_miniAdCloseBtn, Icon_miniAdCloseIcon, data.config);
    // The mini panel prefers the ad's icon address and falls back to the first picture. It skips
    // showCreative, so the creative type plays no part here and a missing picture does not stop
    // the ad.
    showADMiniImage(item.icon.empty() ? firstPicture(item) : item.icon);
  } else {
    placeCloseButton(Icon_AdCloseBtn, Icon_AdCloseIcon, data.config);
    if (!showCreative(*this, item)) return;
    show(Icon_NativeAd, true);
  }
  // The group is shown last, after a refused creative has already returned; this also brings back
  // an icon that setIconShow had hidden.
  show(Icon_NativeGroup, true);
  adId = item.adId;
  report(world(), kIconPrefix, ADCanvasInfo::kReportShow, adId);
}

// Converts the screen to canvas units before the calculation, because the box's rect is already in
// them: 1920 by 1080 pixels at scale 2 become 960 by 540. Both anchor corners get the same point,
// so the box keeps its size and its position counts from that point. Without a canvas the scale
// stays 1 and the screen keeps its default values.
void ADCanvasIconInfo::positionAssay(th::RectBox& rect, const QRNIconAd& icon) {
  th::ScreenInfo screen;
  float scale = 1;
  if (auto* canvas = rect.canvas()) {
    screen = canvas->screen();
    scale = canvas->scaleFactor();
  }
  const th::Vector2 size{rect.rect().width, rect.rect().height};
  const th::Vector2 screenUnits{screen.size().x / scale, screen.size().y / scale};
  const IconPlacement p = game::positionAssay(size, icon, screenUnits);
  rect.setAnchors(p.anchor, p.anchor);
  rect.setAnchoredPosition(p.position);
}

// Hides or shows the icon without a reset: texts, pictures, running downloads and adId survive, so
// it can return as it was.
void ADCanvasIconInfo::setIconShow(bool visible) { show(Icon_NativeGroup, visible); }

void ADCanvasIconInfo::showAdBigImage(const std::string& url) {
  pictures_.load(world(), Icon_AdImage, url, num);
  show(Icon_AdImageGroup, true);
}

void ADCanvasIconInfo::showAdSmallImage(const std::string& url) {
  pictures_.load(world(), Icon_AdSmallImage, url, num);
  show(Icon_AdSmallGroup, true);
}

void ADCanvasIconInfo::showAdVideo(const std::string& url) {
  pictures_.load(world(), Icon_Advideo, url, num);
  show(Icon_AdVideoGroup, true);
}

bool ADCanvasIconInfo::showAdThree(const std::vector<std::string>& urls) {
  const bool fits = fillThree(world(), pictures_, Icon_AdThreeGroupImage, Icon_AdThreeImages, urls, num);
  show(Icon_AdThreeGroup, true);
  if (!fits) log().error("ADCanvasIconInfo: more pictures than three-picture slots; the ad is not shown");
  return fits;
}

// An empty address starts no download, yet the panel opens so that its close button stays
// reachable.
void ADCanvasIconInfo::showADMiniImage(const std::string& url) {
  if (!url.empty()) pictures_.load(world(), Icon_miniAdImage, url, num);
  show(Icon_miniAD, true);
}

void ADCanvasIconInfo::clickNativeBtn() {
  log().info("点击广告");
  if (!adId.empty()) report(world(), kIconPrefix, ADCanvasInfo::kReportClick, adId);
}

void ADCanvasIconInfo::onNativeDownload() {
  log().info("点击下载按钮");
  if (!adId.empty()) report(world(), kIconPrefix, ADCanvasInfo::kReportDownload, adId);
}

// As in the full view, adId outlives the reset and the close report can still carry it.
void ADCanvasIconInfo::onNativeClose() {
  log().info("关闭广告");
  show(Icon_NativeGroup, false);
  infoNative();
  report(world(), kIconPrefix, ADCanvasInfo::kReportClose, adId);
}

void ADCanvasIconInfo::onCallNativeClose() {
  show(Icon_NativeGroup, false);
  infoNative();
}

void ADCanvasIconInfo::clickNativeCloseBg() {
  log().info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

// Tapping the text counts as an ad click only when the message's isTextBtn was true.
void ADCanvasIconInfo::clickNativeTextGroup() {
  log().info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

}  // namespace game
