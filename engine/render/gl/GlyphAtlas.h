#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace th {

class Log;

/// Which face a text asks for first; the other one fills in any character it lacks.
enum class FontFace { Sans, Cjk };

/// The face for a UI font name: "Chinese" (any case) and CJK names ask for WenQuanYi first;
/// every other name ("bebas", "offroad", empty) draws with DejaVu Sans.
FontFace fontFaceFor(std::string_view fontName);

/// Glyphs rendered by FreeType into one 8-bit atlas: DejaVu Sans first, WenQuanYi Micro Hei
/// (face 0) for any character DejaVu lacks, such as Chinese.
class GlyphAtlas {
public:
  struct Glyph {
    /// Atlas pixels.
    int x = 0, y = 0, width = 0, height = 0;
    /// Pixels from the pen to the bitmap's left edge and up to its top edge.
    int bearingX = 0, bearingY = 0;
    /// Pixels to the next pen position.
    float advance = 0;
  };
  static constexpr int kAtlasSize = 1024;
  /// Empty texels around each glyph.
  static constexpr int kPadding = 1;

  explicit GlyphAtlas(Log& log);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// False when no font could be opened (then text draws nothing).
  bool ready() const;
  /// The glyph of a code point at a pixel size, rendered on first use; null when no face has it.
  const Glyph* glyph(char32_t codepoint, int pixelSize, FontFace face = FontFace::Sans);
  /// Line height at a pixel size.
  float lineHeight(int pixelSize) const;
  /// Pixels wide for a line of UTF-8 text.
  float measure(std::string_view utf8, int pixelSize, FontFace face = FontFace::Sans);
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Grows whenever new glyphs were added, so the GPU copy is refreshed.
  uint64_t version() const { return version_; }
  /// Glyphs fill the atlas shelf by shelf downwards: a copy made when shelfTop() read `row` needs
  /// only rows row..usedRows() again, unless clears() has grown since (a full atlas starts over).
  int shelfTop() const { return penY_; }
  int usedRows() const { return std::min(kAtlasSize, penY_ + rowHeight_ + kPadding); }
  uint64_t clears() const { return clears_; }

private:
  struct Faces;
  Log& log_;
  std::unique_ptr<Faces> faces_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint64_t version_ = 0;
  uint64_t clears_ = 0;
};

/// Decodes UTF-8; invalid bytes read as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace th
