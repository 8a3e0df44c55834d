/*
 * Holds pictures as tightly packed RGBA bytes and moves them in and out of encoded files through
 * stb. Files, encoded bytes and solid colours all end in the constructor and so in setPixels(),
 * where the size is checked and the version raised. A picture that cannot be read becomes an empty
 * texture rather than a null pointer, so callers test empty().
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace th {
namespace {
constexpr int kRgba = 4;
constexpr float kByte = 255.0f;
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)) {
  setPixels(width, height, std::move(rgba));
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  const size_t expected = static_cast<size_t>(std::max(0, width) * std::max(0, height) * kRgba);
  // A buffer of the wrong length is dropped and the texture becomes 0 x 0, so pixel() does not
  // index past the data.
  if (rgba.size() != expected) {
    width = height = 0;
    rgba.clear();
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // Rises on every call, even for a rejected buffer or identical pixels.
  ++version_;
}

Color Texture::pixel(int x, int y) const {
  // Must come before the clamps, whose upper bound would be -1 for an empty picture.
  if (empty()) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows follow each other without padding: in a picture 3 wide, (2, 1) starts at byte (3 + 2) * 4
  // = 20.
  const uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * kRgba)];
  return {p[0] / kByte, p[1] / kByte, p[2] / kByte, p[3] / kByte};
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file, Log& log) {
  int w = 0, h = 0, channels = 0;
  // Asking for four channels makes stb expand grey or RGB files; channels receives the file's own
  // count and is not used.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, kRgba);
  if (!data) {
    log.error("Render: cannot load texture '" + file.string() + "': " +
              (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason"));
    return std::make_shared<Texture>(file.stem().string(), 0, 0, std::vector<uint8_t>{});
  }
  // Copied because stb's buffer has to be released by stbi_image_free().
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w * h * kRgba));
  stbi_image_free(data);
  return std::make_shared<Texture>(file.stem().string(), w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::decode(std::string name, const std::vector<uint8_t>& bytes, Log& log) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = bytes.empty() ? nullptr
                                : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, kRgba);
  if (!data) {
    // With no bytes stb was not called, so its failure reason would not describe this picture.
    const char* reason = bytes.empty() ? "no bytes" : stbi_failure_reason();
    log.error("Render: cannot decode picture '" + name + "': " + (reason ? reason : "unknown reason"));
    return std::make_shared<Texture>(std::move(name), 0, 0, std::vector<uint8_t>{});
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w * h * kRgba));
  stbi_image_free(data);
  return std::make_shared<Texture>(std::move(name), w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::solid(Color color) {
  // Rounds to the nearest byte after clamping: 0.5 becomes 128 and 1.7 becomes 255.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * kByte)); };
  return std::make_shared<Texture>("Solid", 1, 1,
                                   std::vector<uint8_t>{byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // A longer buffer is accepted, and only its first width * height pixels are written.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * kRgba)) return false;
  return stbi_write_png(file.string().c_str(), width, height, kRgba, rgba.data(), width * kRgba) != 0;
}

}  // namespace th
