#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace th {
class Log;
}

namespace game {

/// One ad of a native-ad message; only the first of the list is shown.
struct QRNNaviteAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  /// Picture address of the mini icon.
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  int creativeType = 0;
  int interactionType = 0;
};

/// Layout of the close button, pixels.
struct QRNADConfig {
  bool closeBgBtn = false;
  bool isTest = false;
  bool isTextBtn = false;
  int closeBtnWidth = 0;
  int closeBtnHeight = 0;
  int closePosX = 0;
  int closePosY = 0;
};

/// Where the icon ad floats: "left"/"right"/other for centre, "top"/"bottom"/other for middle.
struct QRNIconAd {
  /// 2 shows the mini picture.
  int type = 0;
  std::string horizontal;
  std::string vertical;
  int horizontal_num = 0;
  int vertical_num = 0;
};

/// A native-ad message from the host.
struct QRNNaviteAdData {
  static constexpr int kShownCode = 200;
  std::vector<QRNNaviteAdItem> adList;
  int code = 0;
  QRNADConfig config;
  QRNIconAd icon;
};

/// Parses a native-ad message: absent fields stay empty or zero; malformed JSON or a field of
/// the wrong type is logged and gives none.
std::optional<QRNNaviteAdData> parseNativeAd(std::string_view json, th::Log& log);
/// The JSON form of a message, for the views' logs.
std::string toJson(const QRNNaviteAdData& data);
/// The JSON form of a close-button config, for the views' logs.
std::string toJson(const QRNADConfig& config);

/// The picture layout a creative type asks for (102 to 109 behave like 2 to 9).
enum class NativeLayout { BigPicture, TextOnly, VideoPoster, SmallPicture, ThreePictures };
/// The layout of a host creative type code.
NativeLayout layoutFor(int creativeType);

/// Anchor (both corners) and anchored position of a floating icon ad.
struct IconPlacement {
  th::Vector2 anchor;
  th::Vector2 position;
};
/// Places a box of `size` (canvas units) by `icon` on a screen of `screen`: at the named edge
/// with the offsets, clamped to ±(screen − half the box) on each axis.
IconPlacement positionAssay(th::Vector2 size, const QRNIconAd& icon, th::Vector2 screen);

}  // namespace game
