#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace th {

class Log;

/// An RGBA8 picture in memory, rows top to bottom; version() grows when pixels change.
class Texture {
public:
  Texture() = default;
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool empty() const { return pixels_.empty(); }
  Color pixel(int x, int y) const;
  void setPixels(int width, int height, std::vector<uint8_t> rgba);
  uint64_t version() const { return version_; }

  /// Reads a PNG (or any format stb reads); a bad file is a logged error and an empty texture.
  static std::shared_ptr<Texture> load(const std::filesystem::path& file, Log& log);
  /// Decodes encoded picture bytes (a downloaded PNG or JPEG); bad bytes are a logged error and
  /// an empty texture.
  static std::shared_ptr<Texture> decode(std::string name, const std::vector<uint8_t>& bytes, Log& log);
  /// A one-colour 1x1 texture.
  static std::shared_ptr<Texture> solid(Color color);

private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Writes RGBA8 rows (top to bottom) as a PNG; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace th
