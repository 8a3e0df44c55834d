#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/publisher/services/NativeAdData.h"
#include "game/publisher/services/NativePictures.h"

namespace game {

/// The full native-ad view drawn from a host message ("callNaviteData"); reports its display,
/// clicks, download presses and the player's close to the host.
class ADCanvasInfo : public th::Behaviour<ADCanvasInfo> {
 public:
  static constexpr const char* kReportShow = "reportAdShow";
  static constexpr const char* kReportClick = "reportAdClick";
  static constexpr const char* kReportDownload = "startDownload";
  static constexpr const char* kReportClose = "reportAdclose";

  th::Ref<th::GameObject> NativeAd;
  th::Ref<th::GameObject> AdImageGroup;
  th::Ref<th::RawImage> AdImage;
  th::Ref<th::GameObject> AdSmallGroup;
  th::Ref<th::RawImage> AdSmallImage;
  th::Ref<th::GameObject> AdThreeGroup;
  /// The three-picture group's own image (the first address).
  th::Ref<th::RawImage> AdThreeGroupImage;
  std::vector<th::Ref<th::RawImage>> AdThreeImages;
  th::Ref<th::GameObject> AdVideoGroup;
  th::Ref<th::RawImage> Advideo;
  th::Ref<th::GameObject> AdTextGroup;
  th::Ref<th::RectBox> AdCloseBtn;
  th::Ref<th::Image> AdCloseIcon;
  th::Ref<th::GameObject> AdBtn;
  th::Ref<th::Text> AdBtnText;
  th::Ref<th::Text> AdSourceText;
  th::Ref<th::Text> AdTitle;
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;
  int num = 0;


  /// Listens to the receiver's native-ad messages.
  void awake() override;
  /// Fits its canvas to the screen's orientation.
  void start() override;
  void onDestroy() override;

  /// Fills the view from a parsed message and shows it; reports the display.
  void showNativeAD(const QRNNaviteAdData& data);
  /// Reset: every picture group hidden, texts and pictures cleared, click flags off.
  void infoNative();
  /// Reports a click on the shown ad.
  void clickNativeBtn();
  /// Reports a download press on the shown ad.
  void onNativeDownload();
  /// The player closes the ad.
  void onNativeClose();
  /// The host closes the ad: no report.
  void onCallNativeClose();
  /// A press on the close area counts as a click when the config says so.
  void clickNativeCloseBg();
  /// A press on the texts counts as a click when the config says so.
  void clickNativeTextGroup();
  /// Downloads `url` into the big, small or video slot and shows its group.
  void showAdBigImage(const std::string& url);
  void showAdSmallImage(const std::string& url);
  void showAdVideo(const std::string& url);
  /// False when the addresses outnumber the slots (the slots it has are still filled).
  bool showAdThree(const std::vector<std::string>& urls);

 private:
  NativePictures pictures_;
};

}  // namespace game
