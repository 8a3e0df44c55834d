/*
 * Turns a preference map into one self-checking byte string and back. Encoding appends header,
 * count and entries to a single buffer, then hashes that buffer to form the trailer. Decoding goes
 * from cheap checks to detailed ones: header, version, size and checksum come before any entry is
 * parsed, and the result reaches the caller only once every byte is accounted for. The two
 * directions mirror each other field by field, so a layout change has to be made in both, together
 * with the version.
 */
#include "engine/prefs/detail/PrefFormat.h"

#include <bit>
#include <charconv>

namespace th::detail {
namespace {

// Layout, all integers little-endian:
//   "timberhaul-prefs <version>\n"
//   u32 entry count
//   per entry: u8 type tag, u32 key length, key bytes, payload
//     'i': i32   'f': u32 bits of the float   's': u32 length, bytes
//   u64 FNV-1a 64 of every byte before it
constexpr std::string_view kMagic = "timberhaul-prefs ";
constexpr char kTagInt = 'i';
constexpr char kTagFloat = 'f';
constexpr char kTagString = 's';
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kMaxMagicLine = 32;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr int kBitsPerByte = 8;
constexpr unsigned kByteMask = 0xffu;

// Shifting instead of copying memory makes the byte order independent of the host: 300 becomes 44,
// 1, 0, 0.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (kBitsPerByte * i)) & kByteMask));
}

void putU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<char>((v >> (kBitsPerByte * i)) & kByteMask));
}

void putBytes(std::string& out, std::string_view bytes) {
  putU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes);
}

// Bounds-checked reader: every take fails rather than reading past the end.
class Reader {
 public:
  // pos_ never passes the end of bytes_, so the unsigned subtraction in the bounds checks cannot
  // wrap. A failed read may already have consumed a length, so a Reader is not meant to be used
  // after a failure.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool u8(char& v) {
    if (bytes_.size() - pos_ < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool u32(std::uint32_t& v) { return little(v); }
  bool u64(std::uint64_t& v) { return little(v); }
  bool bytes(std::string& v) {
    std::uint32_t n = 0;
    // Comparing the length with what is left avoids adding it to pos_, and rejects a huge damaged
    // length before anything is allocated.
    if (!u32(n) || bytes_.size() - pos_ < n) return false;
    v.assign(bytes_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  template <class U>
  bool little(U& v) {
    if (bytes_.size() - pos_ < sizeof(U)) return false;
    v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      // The step through unsigned char prevents sign extension: where char is signed, byte 0xff
      // would otherwise become -1 and set all the higher bits.
      v |= static_cast<U>(static_cast<unsigned char>(bytes_[pos_ + i])) << (kBitsPerByte * i);
    }
    pos_ += sizeof(U);
    return true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Each case assigns the exact alternative type, since that choice is what later marks the key as
// integer, float or string. An unknown tag fails because its payload length cannot be known.
bool readValue(Reader& in, char tag, PrefValue& value) {
  std::uint32_t raw = 0;
  switch (tag) {
    case kTagInt:
      if (!in.u32(raw)) return false;
      value = static_cast<std::int32_t>(raw);
      return true;
    case kTagFloat:
      if (!in.u32(raw)) return false;
      value = std::bit_cast<float>(raw);
      return true;
    case kTagString: {
      std::string s;
      if (!in.bytes(s)) return false;
      value = std::move(s);
      return true;
    }
    default: return false;
  }
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t h = kFnvOffset;
  for (char c : bytes) {
    // Hashing unsigned values gives the same result whether char is signed or not. The
    // multiplication wraps modulo 2^64, as the hash requires.
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
  return h;
}

std::string encodePrefs(const PrefMap& prefs) {
  std::string out;
  out.append(kMagic).append(std::to_string(kPrefFormatVersion)).push_back('\n');
  putU32(out, static_cast<std::uint32_t>(prefs.size()));
  // The map iterates in key order, so equal contents give identical bytes. An integer under the
  // key "ab" takes 1 + 4 + 2 + 4 = 11 bytes.
  for (const auto& [key, value] : prefs) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(kTagInt);
      putBytes(out, key);
      putU32(out, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back(kTagFloat);
      putBytes(out, key);
      putU32(out, std::bit_cast<std::uint32_t>(*f));
    } else {
      out.push_back(kTagString);
      putBytes(out, key);
      putBytes(out, std::get<std::string>(value));
    }
  }
  // The hash is computed before putU64 appends anything, so it covers everything except itself.
  putU64(out, fnv1a64(out));
  return out;
}

bool decodePrefs(std::string_view bytes, PrefMap& out, std::string& why) {
  // The search is limited to the first bytes so that a large foreign file is not scanned for a
  // newline. For version 1 the newline is at index 18.
  const std::size_t eol = bytes.substr(0, kMaxMagicLine).find('\n');
  if (eol == std::string_view::npos || !bytes.starts_with(kMagic)) {
    why = "not a preferences file";
    return false;
  }
  // The magic text holds no newline, so eol is at least kMagic.size() and the length cannot wrap.
  const std::string_view versionText = bytes.substr(kMagic.size(), eol - kMagic.size());
  int version = 0;
  const auto [end, ec] =
      std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
  // Requiring the parse to end at the newline rejects text such as "1x", which from_chars alone
  // would accept as 1.
  if (ec != std::errc{} || end != versionText.data() + versionText.size()) {
    why = "unreadable version line";
    return false;
  }
  if (version != kPrefFormatVersion) {
    why = "unsupported version " + std::to_string(version);
    return false;
  }
  if (bytes.size() < eol + 1 + kChecksumBytes) {
    why = "truncated";
    return false;
  }
  const std::string_view covered = bytes.substr(0, bytes.size() - kChecksumBytes);
  Reader trailer(bytes.substr(covered.size()));
  std::uint64_t stored = 0;
  // The size check above guarantees these eight bytes, so this read cannot fail.
  trailer.u64(stored);
  if (stored != fnv1a64(covered)) {
    why = "checksum mismatch (truncated or damaged)";
    return false;
  }

  Reader in(covered.substr(eol + 1));
  std::uint32_t count = 0;
  if (!in.u32(count)) {
    why = "missing entry count";
    return false;
  }
  PrefMap parsed;
  // The count only bounds the loop and reserves no memory; one that is too large fails at the
  // first entry that is not there.
  for (std::uint32_t n = 0; n < count; ++n) {
    char tag = 0;
    std::string key;
    PrefValue value;
    if (!in.u8(tag) || !in.bytes(key) || !readValue(in, tag, value)) {
      why = "malformed entry " + std::to_string(n);
      return false;
    }
    if (!parsed.emplace(std::move(key), std::move(value)).second) {
      why = "duplicate key in entry " + std::to_string(n);
      return false;
    }
  }
  if (in.remaining() != 0) {
    why = "unexpected bytes after the last entry";
    return false;
  }
  // Assigned only after all checks, so a failure halfway through leaves the caller's map as it
  // was.
  out = std::move(parsed);
  return true;
}

}  // namespace th::detail
