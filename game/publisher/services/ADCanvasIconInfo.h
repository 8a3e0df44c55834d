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

  void showNativeAD(const QRNNaviteAdData& data);
  void infoNative();
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void onCallNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  void showAdBigImage(const std::string& url);
  void showAdSmallImage(const std::string& url);
  void showAdVideo(const std::string& url);
  bool showAdThree(const std::vector<std::string>& urls);
  void showADMiniImage(const std::string& url);
  /// Places `rect` at the edge `icon` names (see game::positionAssay), in its canvas's screen.
  void positionAssay(th::RectBox& rect, const QRNIconAd& icon);
  void setIconShow(bool show);

 private:
  NativePictures pictures_;
};

}  // namespace game
