#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace th {

class Log;

/// Resources by path under the assets folder: "lang" -> assets/lang.xml,
/// "Sounds/Button" -> assets/Sounds/Button.wav. A missing resource is a logged error and an empty result.
class Resources final : public System {
public:
  Resources(std::filesystem::path root, Log& log);

  const std::filesystem::path& root() const { return root_; }
  /// The file for `path`, trying each extension in turn ("" first means as given); logs when absent.
  std::optional<std::filesystem::path> locate(std::string_view path, const std::vector<std::string>& extensions) const;
  /// Text resources: .xml, .json, .txt or as given; "" when absent.
  std::string loadText(std::string_view path) const;
  /// Raw bytes of a data resource; empty when absent.
  std::vector<unsigned char> loadBytes(std::string_view path, const std::vector<std::string>& extensions) const;

  /// The assets folder: $TH_ASSETS_DIR when set, else the one the build was configured with.
  static std::filesystem::path defaultRoot();

private:
  bool safe(std::string_view path) const;

  std::filesystem::path root_;
  Log& log_;
};

}  // namespace th
