/*
 * Blends colours channel by channel and parses hex colour strings. Parsing picks a layout from the
 * digit count, builds each channel as a byte with hexDigit, then lets fromBytes scale the bytes to
 * 0..1.
 */
#include "engine/math/Color.h"

#include <array>

#include "engine/math/Mathf.h"

namespace th {

namespace {
constexpr int kHexBase = 16;
// One hex digit per channel repeats itself: "f" means "ff".
constexpr int kShortDigitScale = 17;

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}
}  // namespace

Color Color::lerp(Color a, Color b, float t) {
  t = mathf::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::fromHex(std::string_view hex) {
  if (hex.empty() || hex.front() != '#') {
    return std::nullopt;
  }
  hex.remove_prefix(1);
  size_t digitsPerChannel = 0;
  size_t channels = 0;
  switch (hex.size()) {
    case 3: digitsPerChannel = 1; channels = 3; break;
    case 4: digitsPerChannel = 1; channels = 4; break;
    case 6: digitsPerChannel = 2; channels = 3; break;
    case 8: digitsPerChannel = 2; channels = 4; break;
    default: return std::nullopt;
  }
  // Alpha starts at 255, so the 3- and 6-digit forms, which leave the fourth byte alone, come out
  // opaque.
  std::array<std::uint8_t, 4> bytes = {0, 0, 0, 255};
  for (size_t channel = 0; channel < channels; ++channel) {
    int value = 0;
    for (size_t digit = 0; digit < digitsPerChannel; ++digit) {
      std::optional<int> d = hexDigit(hex[channel * digitsPerChannel + digit]);
      if (!d) {
        return std::nullopt;
      }
      // The high digit comes first: "a8" gives 10, then 10 * 16 + 8 = 168.
      value = value * kHexBase + *d;
    }
    // A lone digit 0..15 times 17 spans 0..255: "8" becomes 136, the same as "88".
    bytes[channel] = static_cast<std::uint8_t>(digitsPerChannel == 1 ? value * kShortDigitScale
                                                                     : value);
  }
  return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace th
