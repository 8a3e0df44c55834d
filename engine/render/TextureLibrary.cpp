#include "engine/render/TextureLibrary.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace th {
namespace {

constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jpeg", ""};

/// Names come from scenes and host messages: nothing may climb out of the folder.
bool safeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

}  // namespace

TextureLibrary::TextureLibrary(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {}

std::filesystem::path TextureLibrary::defaultFolder() {
  if (const char* env = std::getenv("TH_ASSETS_DIR"); env && *env) return std::filesystem::path(env) / "textures";
  return std::filesystem::path(TH_ASSETS_DIR) / "textures";
}

TexturePtr TextureLibrary::get(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  for (const Resolver& resolve : resolvers_)
    if (TexturePtr found = resolve(name)) return found;
  // An address is a picture still downloading (or never to come): ask again next time.
  if (name.find("://") != std::string_view::npos) return nullptr;
  TexturePtr texture;
  if (!safeName(name)) {
    log_.error("Render: texture name '" + std::string(name) + "' is not a plain name");
  } else {
    bool found = false;
    for (const char* extension : kPictureExtensions) {
      const auto file = folder_ / (std::string(name) + extension);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      found = true;
      texture = Texture::load(file, log_);  // logs an unreadable file itself
      if (texture->empty()) texture = nullptr;
      break;
    }
    if (!found) log_.error("Render: no texture '" + std::string(name) + "' in " + folder_.string());
  }
  // A miss is kept too, so a missing sprite is reported once rather than every frame.
  textures_.emplace(std::string(name), texture);
  return texture;
}

void TextureLibrary::registerTexture(std::string name, TexturePtr texture) { textures_[std::move(name)] = std::move(texture); }

void TextureLibrary::forget(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
}

void TextureLibrary::addResolver(Resolver resolver) { resolvers_.push_back(std::move(resolver)); }

}  // namespace th
