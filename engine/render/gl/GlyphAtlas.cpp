/*
 * Turns code points into glyph bitmaps packed on one 8-bit CPU atlas, and UTF-8 bytes into code
 * points. glyph() is the centre: it looks in a cache, else picks a face, rasterizes, places the
 * bitmap on the current shelf and bumps the version that tells a GPU copy it is stale. measure()
 * takes the same path, so merely measuring text can add glyphs or even clear a full atlas. A
 * pointer from glyph() is good only until such a clear.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace th {
namespace {
constexpr const char* kPrimaryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kReplacement = 0xFFFD;
constexpr float kLineSpacing = 1.2f;
constexpr int kFixedShift = 6;  // FreeType advances are in 1/64 pixel
constexpr int kGlyphPadding = GlyphAtlas::kPadding;
constexpr int kFaceShift = 16;
constexpr int kCodepointShift = 17;
constexpr uint64_t kSizeMask = 0xFFFF;

// Only the text is lowered, so the word must be given in lower case.
bool containsNoCase(std::string_view text, std::string_view word) {
  auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == b; }) != text.end();
}
}  // namespace

FontFace fontFaceFor(std::string_view fontName) {
  for (std::string_view word : {"chinese", "cjk", "wqy"})
    if (containsNoCase(fontName, word)) return FontFace::Cjk;
  return FontFace::Sans;
}

struct GlyphAtlas::Faces {
  FT_Library library = nullptr;
  FT_Face primary = nullptr;
  FT_Face fallback = nullptr;
  // Faces go before the library: FT_Done_FreeType also destroys the faces it still owns, so the
  // other order would free them twice.
  ~Faces() {
    if (primary) FT_Done_Face(primary);
    if (fallback) FT_Done_Face(fallback);
    if (library) FT_Done_FreeType(library);
  }
};

// Failures are logged, not thrown. Each face opens independently, and a null face is how glyph()
// and ready() know to do without it.
GlyphAtlas::GlyphAtlas(Log& log)
    : log_(log), faces_(std::make_unique<Faces>()), pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
  if (FT_Init_FreeType(&faces_->library) != 0) {
    log_.error("Text: FreeType did not start");
    return;
  }
  if (FT_New_Face(faces_->library, kPrimaryFont, 0, &faces_->primary) != 0) {
    faces_->primary = nullptr;
    log_.error(std::string("Text: cannot open ") + kPrimaryFont);
  }
  if (FT_New_Face(faces_->library, kFallbackFont, 0, &faces_->fallback) != 0) {
    faces_->fallback = nullptr;
    log_.warning(std::string("Text: cannot open ") + kFallbackFont + "; Chinese will not show");
  }
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ready() const { return faces_->primary || faces_->fallback; }

float GlyphAtlas::lineHeight(int pixelSize) const { return static_cast<float>(pixelSize) * kLineSpacing; }

const GlyphAtlas::Glyph* GlyphAtlas::glyph(char32_t codepoint, int pixelSize, FontFace preferred) {
  // Packs the request into one key: size in bits 0 to 15, preferred face in bit 16, code point
  // from bit 17. 'A' (65) at 20 pixels in Sans gives 65 * 131072 + 20 = 8519700; Cjk adds 65536.
  const uint64_t key = (static_cast<uint64_t>(codepoint) << kCodepointShift) |
                       (static_cast<uint64_t>(preferred == FontFace::Cjk) << kFaceShift) |
                       (static_cast<uint64_t>(pixelSize) & kSizeMask);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  FT_Face face = nullptr;
  const bool cjkFirst = preferred == FontFace::Cjk;
  // Index 0 is FreeType's "missing glyph", so a face lacking the character is passed over for the
  // other.
  for (FT_Face candidate : {cjkFirst ? faces_->fallback : faces_->primary, cjkFirst ? faces_->primary : faces_->fallback})
    if (candidate && FT_Get_Char_Index(candidate, codepoint) != 0) {
      face = candidate;
      break;
    }
  if (!face) return codepoint == kReplacement ? nullptr : glyph(kReplacement, pixelSize, preferred);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  // Opens a new shelf below the tallest glyph of this one when the right padding would not fit: at
  // penX_ 1015 a width of 8 just fits (1024), a width of 10 does not.
  if (penX_ + w + kGlyphPadding > kAtlasSize) {
    penX_ = kGlyphPadding;
    penY_ += rowHeight_ + kGlyphPadding;
    rowHeight_ = 0;
  }
  if (penY_ + h + kGlyphPadding > kAtlasSize) {
    // Full: start over; glyphs in use are rendered again on demand.
    log_.warning("Text: glyph atlas full; clearing it");
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    ++clears_;
    penX_ = penY_ = kGlyphPadding;
    rowHeight_ = 0;
  }
  Glyph g;
  g.x = penX_;
  g.y = penY_;
  g.width = w;
  g.height = h;
  g.bearingX = face->glyph->bitmap_left;
  g.bearingY = face->glyph->bitmap_top;
  // Drops the fraction: an advance of 608 is 9.5 pixels and becomes 9.
  g.advance = static_cast<float>(face->glyph->advance.x >> kFixedShift);
  // Rows are copied singly because the bitmap's pitch may differ from its width.
  for (int row = 0; row < h; ++row)
    std::copy_n(bitmap.buffer + row * bitmap.pitch, w, &pixels_[static_cast<size_t>((penY_ + row) * kAtlasSize + penX_)]);
  penX_ += w + kGlyphPadding;
  rowHeight_ = std::max(rowHeight_, h);
  ++version_;
  return &glyphs_.emplace(key, g).first->second;
}

float GlyphAtlas::measure(std::string_view utf8, int pixelSize, FontFace face) {
  float width = 0;
  for (char32_t c : decodeUtf8(utf8))
    if (const Glyph* g = glyph(c, pixelSize, face)) width += g->advance;
  return width;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the string yields one U+FFFD per remaining byte, without
    // reading past the end.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(ok ? c : kReplacement);
    // After a bad sequence only its first byte is skipped, so C3 41 gives U+FFFD and then 'A'.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace th
