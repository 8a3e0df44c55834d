#include "engine/scene/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace th {

namespace {
const std::vector<std::string> kTextExtensions = {".xml", ".json", ".txt", ""};
}

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::filesystem::path Resources::defaultRoot() {
  if (const char* dir = std::getenv("TH_ASSETS_DIR"); dir && *dir) return dir;
#ifdef TH_ASSETS_DIR
  return TH_ASSETS_DIR;
#else
  return "assets";
#endif
}

bool Resources::safe(std::string_view path) const {
  // Resource paths come from data files too: keep them inside the assets folder.
  std::filesystem::path p{std::string(path)};
  if (path.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) const {
  if (!safe(path)) {
    log_.error("Resources: refused path \"" + std::string(path) + "\" (must stay inside the assets folder)");
    return std::nullopt;
  }
  for (const auto& ext : extensions) {
    std::filesystem::path candidate = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  log_.error("Resources: \"" + std::string(path) + "\" not found under " + root_.string());
  return std::nullopt;
}

std::string Resources::loadText(std::string_view path) const {
  auto file = locate(path, kTextExtensions);
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) log_.error("Resources: could not read " + file->string());
  return text.str();
}

std::vector<unsigned char> Resources::loadBytes(std::string_view path, const std::vector<std::string>& extensions) const {
  auto file = locate(path, extensions);
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace th
