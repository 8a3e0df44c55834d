/*
 * Fetches pictures through the WebDownloads system and writes each result into a raw-image slot.
 * load keeps the download's id in pending_, the callback takes it out when the request ends, and
 * cancelAll cancels the ids that remain.
 */
#include "game/publisher/services/NativePictures.h"

#include <memory>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace game {

namespace {

th::WebDownloads& downloads(th::World& world) { return th::singletonSystem<th::WebDownloads>(world, world.log()); }

}  // namespace

// The callback holds a bare `this`, so cancelAll has to run before this object goes away with
// downloads under way.
void NativePictures::load(th::World& world, const th::Ref<th::RawImage>& slot, const std::string& url, int& num) {
  ++num;
  th::Log& log = world.log();
  log.info("开始加载图片" + url);
  th::WebDownloads& web = downloads(world);
  // fetchPicture returns the id only after the callback has been built, so the two share it
  // through this pointer.
  auto id = std::make_shared<th::WebDownloads::Id>(0);
  *id = web.fetchPicture(url, [this, &log, slot, id](const th::PictureResult& r) {
    std::erase(pending_, *id);
    log.info(std::string("请求完毕") + (r.ok ? "True" : "False"));
    if (!r.ok) {
      log.error(r.error + "-----------------");
      return;
    }
    if (!slot) return;
    slot->texture = r.url;
    slot->picture = r.texture;
    log.info("图片加载完成" + r.url);
  });
  pending_.push_back(*id);
  log.info("请求中");
}

void NativePictures::cancelAll(th::World& world) {
  if (auto* web = world.findSystem<th::WebDownloads>())
    for (auto id : pending_) web->cancel(id);
  pending_.clear();
}

}  // namespace game
