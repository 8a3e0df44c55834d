#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace th::layers {

/// Every #include line under root's engine/, game/, content/ and app/ that reaches against the
/// declared order, one message each ("path:line: the line: why"). The order is the one the build
/// declares: the root CMakeLists.txt adds the layers lowest first (engine, game, content, app) and
/// engine/ and game/ add their folders lowest first; a folder may include only itself and the
/// folders added before it, and a `detail/` folder only from beside it. Files and includes in a
/// folder the build does not add are reported too, so a new folder must take its place.
std::vector<std::string> includeViolations(const std::filesystem::path& root);

}  // namespace th::layers
