#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/WebDownloads.h"
#include "engine/ui/Graphic.h"

namespace th {
class World;
}

namespace game {

/// Downloads the pictures of one native-ad view into its raw-image slots and counts them.
class NativePictures {
 public:
  NativePictures() = default;
  /// A copy starts with no downloads: the ones under way fill the original's slots.
  NativePictures(const NativePictures&) {}
  NativePictures& operator=(const NativePictures&) = delete;

  /// Starts a download whose picture goes into `slot`; `num` counts the requests.
  void load(th::World& world, const th::Ref<th::RawImage>& slot, const std::string& url, int& num);
  /// Drops the view's downloads still under way.
  void cancelAll(th::World& world);

 private:
  std::vector<th::WebDownloads::Id> pending_;
};

}  // namespace game
