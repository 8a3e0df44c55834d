#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace th {

/// A linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  /// The warm yellow players know from common engines, not pure (1, 1, 0).
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  /// Transparent black.
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  /// Channel-wise blend, t clamped to [0, 1].
  static Color lerp(Color a, Color b, float t);
  /// Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha defaults to opaque);
  /// anything else gives nullopt so the caller can report it.
  static std::optional<Color> fromHex(std::string_view hex);
  /// Colour from 0..255 channels.
  static constexpr Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    constexpr float kByteMax = 255.0f;
    return {r / kByteMax, g / kByteMax, b / kByteMax, a / kByteMax};
  }

  /// Exact comparison.
  constexpr bool operator==(const Color&) const = default;
};

/// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
/// Every channel scaled by s.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

}  // namespace th
