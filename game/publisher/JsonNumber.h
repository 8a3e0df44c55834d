#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace game {

/// The int a host JSON value holds: a JSON integer within int range, or a number with no
/// fractional part within it (3.0); none for anything else (3.5, 1e300, 2^64 − 1, text).
std::optional<int> jsonInt(const nlohmann::json& value);

}  // namespace game
