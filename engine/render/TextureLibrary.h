#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Texture.h"

namespace th {

class Log;

/// The world's textures by name: UI sprites and surface textures read once from a folder
/// (`assets/textures`) and kept, plus textures registered at run time (a downloaded picture under
/// its address). Names are the file stem ("Button" -> Button.png); sub-folders use '/'.
class TextureLibrary final : public System {
public:
  /// Looks a name up when neither the registry nor the folder has it; null when it has nothing.
  using Resolver = std::function<TexturePtr(std::string_view name)>;

  TextureLibrary(std::filesystem::path folder, Log& log);

  /// The texture named `name`: registered, else found by a resolver, else read from the folder on
  /// first use. A missing or unreadable one is logged once and reads as null from then on.
  TexturePtr get(std::string_view name);
  /// Makes `texture` the one `name` reads as (replacing what was there).
  void registerTexture(std::string name, TexturePtr texture);
  /// Drops a registered or cached texture; the next get() looks again.
  void forget(std::string_view name);
  /// Adds a look-up tried in order after the registry (downloaded pictures by address).
  void addResolver(Resolver resolver);

  const std::filesystem::path& folder() const { return folder_; }
  /// `<assets>/textures`: $TH_ASSETS_DIR when set, else the assets folder the build knows.
  static std::filesystem::path defaultFolder();

private:
  std::filesystem::path folder_;
  Log& log_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::vector<Resolver> resolvers_;
};

}  // namespace th
