/*
 * Finds #include lines that go against the layer order declared by the build. The order is read
 * first from the CMakeLists.txt files, as a list of layers and a parallel list of folders for
 * each. Then the source files of each layer are scanned line by line, and each include is judged
 * by its path text alone, without opening the included header. Positions in the lists are the
 * ranks: a higher index may include a lower one, not the reverse.
 */
#include "tests/layers/IncludeOrder.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace th::layers {
namespace {

namespace fs = std::filesystem;

/// The folders a CMakeLists.txt adds with add_subdirectory(), in the order it adds them.
std::vector<std::string> addedFolders(const fs::path& cmakeLists) {
  // A file that cannot be opened yields no lines and so an empty list, which the callers treat as
  // a missing order.
  std::ifstream in(cmakeLists);
  // Anchored at the start of the line, so a call behind a # is ignored. The name ends at a space
  // or the closing bracket and must stand on the same line as the call.
  static const std::regex added(R"(^\s*add_subdirectory\(\s*([^\s)]+))");
  std::vector<std::string> folders;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, added)) folders.push_back(m[1]);
  }
  return folders;
}

/// The declared order: layers lowest first, and for the layers that order their folders, their
/// folders lowest first (as "engine/core", "game/publisher/services").
struct Order {
  std::vector<std::string> layers;
  std::vector<std::vector<std::string>> folders;  // per layer; empty when unordered
  bool unordered = false;                         // a layer that must order its folders adds none

  std::optional<size_t> layerOf(const std::string& path) const {
    // Takes the part before the first slash: "engine/core/World.h" gives "engine". A path without
    // a slash, such as "vector", is compared whole and matches no layer.
    const std::string top = path.substr(0, path.find('/'));
    const auto it = std::find(layers.begin(), layers.end(), top);
    if (it == layers.end()) return std::nullopt;
    return static_cast<size_t>(it - layers.begin());
  }

  /// Index of the longest declared folder holding path, if any.
  std::optional<size_t> folderOf(size_t layer, const std::string& path) const {
    std::optional<size_t> best;
    size_t bestLength = 0;
    for (size_t i = 0; i < folders[layer].size(); ++i) {
      // The added slash stops "game/truck" from claiming "game/trucks/A.h". The longest match
      // wins, so a nested folder that is declared itself takes its files from its parent.
      const std::string prefix = folders[layer][i] + "/";
      if (path.starts_with(prefix) && prefix.size() > bestLength) {
        best = i;
        bestLength = prefix.size();
      }
    }
    return best;
  }
};

Order declaredOrder(const fs::path& root) {
  static const std::vector<std::string> kLayerNames = {"engine", "game", "content", "app"};
  static const std::vector<std::string> kOrderedLayers = {"engine", "game"};
  Order order;
  for (const std::string& folder : addedFolders(root / "CMakeLists.txt"))
    if (std::find(kLayerNames.begin(), kLayerNames.end(), folder) != kLayerNames.end()) order.layers.push_back(folder);
  for (const std::string& layer : order.layers) {
    std::vector<std::string> folders;
    const bool ordered = std::find(kOrderedLayers.begin(), kOrderedLayers.end(), layer) != kOrderedLayers.end();
    if (ordered)
      for (const std::string& folder : addedFolders(root / layer / "CMakeLists.txt"))
        folders.push_back(layer + "/" + folder);
    // Must run before the list is moved away on the next line. Layers that need no folder order
    // may have an empty list without setting the flag.
    order.unordered |= ordered && folders.empty();
    // Pushed for each layer, even when empty, so that one index serves both lists.
    order.folders.push_back(std::move(folders));
  }
  return order;
}

std::string describe(const std::string& where, const std::string& line, const std::string& why) {
  return where + ": " + line + ": " + why;
}

/// Why `included` may not be included from `file`, or nothing when it may.
std::optional<std::string> objection(const Order& order, const std::string& file, const std::string& included) {
  const auto includedLayer = order.layerOf(included);
  if (!includedLayer) return std::nullopt;  // a system or third-party header
  // The file must lie in a declared layer, or this dereference is invalid. The scan ensures it by
  // walking only the layers' own directories.
  const size_t fileLayer = *order.layerOf(file);
  if (*includedLayer > fileLayer)
    return order.layers[fileLayer] + "/ may not include " + order.layers[*includedLayer] + "/, a higher layer";

  // Checked before the early return for lower layers, since a detail header is closed to higher
  // layers too. For "engine/physics/detail/Shapes.h" the owner is "engine/physics/", and files
  // anywhere below it may include the header.
  if (const size_t detail = included.find("/detail/"); detail != std::string::npos) {
    const std::string owner = included.substr(0, detail + 1);
    if (!file.starts_with(owner)) return "only " + owner + " may include its detail/ headers";
  }

  if (*includedLayer < fileLayer || order.folders[fileLayer].empty()) return std::nullopt;
  const auto fileFolder = order.folderOf(fileLayer, file);
  const auto includedFolder = order.folderOf(fileLayer, included);
  const std::string lists = order.layers[fileLayer] + "/CMakeLists.txt";
  if (!fileFolder) return "the file is in no folder " + lists + " adds";
  if (!includedFolder) return "the included file is in no folder " + lists + " adds";
  // Equal indexes pass, so a folder may include its own headers.
  if (*includedFolder > *fileFolder)
    return order.folders[fileLayer][*fileFolder] + " may not include " + order.folders[fileLayer][*includedFolder] +
           ", which " + lists + " adds after it";
  return std::nullopt;
}

bool isSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

}  // namespace

std::vector<std::string> includeViolations(const fs::path& root) {
  const Order order = declaredOrder(root);
  // Without a complete order no include can be judged, so this one message replaces the scan.
  if (order.layers.empty() || order.unordered)
    return {"the root CMakeLists.txt must add the layers, and engine/ and game/ their folders, lowest first"};

  // Accepts quotes and angle brackets, and spaces around the #. It looks at single lines, so an
  // include behind // is skipped.
  static const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<std::string> violations;
  for (const std::string& layer : order.layers) {
    // Iterating over a directory that does not exist would throw, so a declared layer without one
    // is passed over.
    if (!fs::is_directory(root / layer)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting keeps the messages in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      // Relative with forward slashes, the form in which the layers and folders are written.
      const std::string file = fs::relative(path, root).generic_string();
      std::ifstream in(path);
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        if (const auto why = objection(order, file, m[1]))
          violations.push_back(describe(file + ":" + std::to_string(number), line, *why));
      }
    }
  }
  return violations;
}

}  // namespace th::layers
