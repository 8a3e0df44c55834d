/*
 * Keeps a recency list and a map of iterators into it in step, so a lookup can reorder or drop an
 * entry without searching the list.
 */
#include "engine/net/PictureCache.h"

namespace th {

void PictureCache::put(const std::string& url, TexturePtr picture) {
  // Removing the old entry first keeps its bytes from being counted twice; a null or oversized
  // picture therefore still clears the url.
  erase(url);
  if (!picture) return;
  const std::size_t size = bytesOf(*picture);
  if (size > capacity_) return;
  order_.push_front({url, std::move(picture)});
  index_.emplace(url, order_.begin());
  bytes_ += size;
  while (bytes_ > capacity_) drop(std::prev(order_.end()));
}

TexturePtr PictureCache::get(std::string_view url) {
  auto it = index_.find(url);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node but leaves the iterator in index_ valid.
  order_.splice(order_.begin(), order_, it->second);
  return it->second->picture;
}

TexturePtr PictureCache::peek(std::string_view url) const {
  auto it = index_.find(url);
  return it == index_.end() ? nullptr : it->second->picture;
}

void PictureCache::erase(std::string_view url) {
  if (auto it = index_.find(url); it != index_.end()) drop(it->second);
}

void PictureCache::drop(Order::iterator it) {
  bytes_ -= bytesOf(*it->picture);
  // Must precede the list erase, which destroys the url read here.
  index_.erase(index_.find(it->url));
  order_.erase(it);
}

}  // namespace th
