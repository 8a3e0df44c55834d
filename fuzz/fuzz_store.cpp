// The stored preferences file: any bytes, as read at start-up from the player's data folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/detail/PrefFormat.h"
#include "fuzz/FuzzLog.h"

namespace {

constexpr std::size_t kChecksumBytes = 8;

void decodeAndRoundTrip(std::string_view bytes) {
  th::detail::PrefMap values;
  std::string why;
  if (!th::detail::decodePrefs(bytes, values, why)) {
    fuzz::require(!why.empty());
    return;
  }
  // What was read writes out and reads back to the same file.
  const std::string written = th::detail::encodePrefs(values);
  th::detail::PrefMap again;
  fuzz::require(th::detail::decodePrefs(written, again, why));
  fuzz::require(th::detail::encodePrefs(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decodeAndRoundTrip(bytes);
  // The same bytes with a checksum that matches, so that the entries themselves get read.
  if (size >= kChecksumBytes) {
    std::string sealed(bytes.substr(0, size - kChecksumBytes));
    const std::uint64_t sum = th::detail::fnv1a64(sealed);
    for (std::size_t i = 0; i < kChecksumBytes; ++i) sealed.push_back(static_cast<char>((sum >> (8 * i)) & 0xffu));
    decodeAndRoundTrip(sealed);
  }
  return 0;
}
