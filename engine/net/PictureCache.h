#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace th {

/// Decoded pictures by address, bounded by their pixel bytes: the least recently used go first.
/// The cache shares its pictures; one dropped here lives on while a view still holds it.
class PictureCache {
public:
  static constexpr std::size_t kDefaultCapacity = 32u * 1024u * 1024u;

  explicit PictureCache(std::size_t capacityBytes = kDefaultCapacity) : capacity_(capacityBytes) {}

  /// Keeps `picture` under `url` as the most recent, then drops the oldest until within capacity
  /// (a picture larger than the whole capacity is not kept).
  void put(const std::string& url, TexturePtr picture);
  /// The picture under `url`, now the most recent; null when absent.
  TexturePtr get(std::string_view url);
  /// As get(), without changing the order.
  TexturePtr peek(std::string_view url) const;
  void erase(std::string_view url);

  std::size_t bytes() const { return bytes_; }
  std::size_t capacity() const { return capacity_; }
  std::size_t size() const { return index_.size(); }

  static std::size_t bytesOf(const Texture& picture) { return picture.pixels().size(); }

private:
  struct Entry {
    std::string url;
    TexturePtr picture;
  };
  using Order = std::list<Entry>;

  void drop(Order::iterator it);

  std::size_t capacity_;
  std::size_t bytes_ = 0;
  /// Most recent first.
  Order order_;
  std::map<std::string, Order::iterator, std::less<>> index_;
};

}  // namespace th
