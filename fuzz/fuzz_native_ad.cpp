// The native-ad and icon-ad messages from the host: parsed, written back for the log, laid out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzLog.h"
#include "game/publisher/services/NativeAdData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  th::Log& log = fuzz::quietLog();
  const auto ad = game::parseNativeAd(std::string_view(reinterpret_cast<const char*>(data), size), log);
  if (!ad) return 0;
  // What was read writes out and reads back the same.
  const std::string json = game::toJson(*ad);
  const auto again = game::parseNativeAd(json, log);
  fuzz::require(again.has_value());
  fuzz::require(game::toJson(*again) == json);
  game::toJson(ad->config);
  for (const auto& item : ad->adList) game::layoutFor(item.creativeType);
  // The icon stays on a 1024 x 576 screen whatever offsets the host sends.
  const th::Vector2 screen{1024, 576}, box{180, 120};
  const game::IconPlacement p = game::positionAssay(box, ad->icon, screen);
  fuzz::require(std::isfinite(p.position.x) && std::isfinite(p.position.y));
  fuzz::require(std::fabs(p.position.x) <= screen.x - box.x / 2 && std::fabs(p.position.y) <= screen.y - box.y / 2);
  return 0;
}
