#pragma once

namespace app {

/// The game's version, written into input recordings: a replay needs the game that recorded it.
inline constexpr const char* kGameVersion = "0.1.0";

}  // namespace app
