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

/// The floating icon ad ("callIconNaviteData"), shown as a small view or a mini picture and
/// placed at a screen edge; its reports carry the prefix "icon_".
class ADCanvasIconInfo : public th::Behaviour<ADCanvasIconInfo> {
 public:
  static constexpr int kMiniPictureType = 2;

  th::Ref<th::GameObject> Icon_NativeGroup;
  th::Ref<th::GameObject> Icon_NativeAd;
  th::Ref<th::GameObject> Icon_AdImageGroup;
  th::Ref<th::RawImage> Icon_AdImage;
  th::Ref<th::GameObject> Icon_AdTextGroup;
  th::Ref<th::GameObject> Icon_AdSmallGroup;
  th::Ref<th::RawImage> Icon_AdSmallImage;
  th::Ref<th::GameObject> Icon_AdThreeGroup;
  th::Ref<th::RawImage> Icon_AdThreeGroupImage;
  std::vector<th::Ref<th::RawImage>> Icon_AdThreeImages;
  th::Ref<th::GameObject> Icon_AdVideoGroup;
  th::Ref<th::RawImage> Icon_Advideo;
  th::Ref<th::RectBox> Icon_AdCloseBtn;
  th::Ref<th::Image> Icon_AdCloseIcon;
  th::Ref<th::Text> Icon_AdSourceText;
  th::Ref<th::Text> Icon_AdTitle;
  th::Ref<th::GameObject> Icon_miniAD;
  th::Ref<th::RawImage> Icon_miniAdImage;
  th::Ref<th::RectBox> Icon_miniAdCloseBtn;
  th::Ref<th::Image> Icon_miniAdCloseIcon;
  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;
  int num = 0;


  void awake() override;
  void onDestroy() override;

  /// Fills the view from a parsed message and shows it (the mini picture when the icon type asks).
  void showNativeAD(const QRNNaviteAdData& data);
  /// Reset: every picture group hidden, texts and pictures cleared, click flags off.
  void infoNative();
  /// Reports a click on the shown ad ("icon_" prefix).
  void clickNativeBtn();
  /// Reports a download press on the shown ad.
  void onNativeDownload();
  /// The player closes the icon ad: hidden and reported.
  void onNativeClose();
  /// The host closes the icon ad: hidden, no report.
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
  /// Shows the mini picture, downloading `url` first unless it is empty.
  void showADMiniImage(const std::string& url);
  /// Places `rect` at the edge `icon` names (see game::positionAssay), in its canvas's screen.
  void positionAssay(th::RectBox& rect, const QRNIconAd& icon);
  /// Shows or hides the whole icon ad (the host's "set active" message).
  void setIconShow(bool show);

 private:
  NativePictures pictures_;
};

}  // namespace game
