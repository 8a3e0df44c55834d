#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/gl/AtlasPacker.h"

namespace th {

class GlyphAtlas;

/// The UI's pictures and glyphs in one GL texture array, so that a screen of sprites and text
/// draws without changing textures: layer 0 mirrors the glyph atlas (white, coverage in alpha),
/// the other layers are pages of pictures packed as they are first drawn. A picture too large
/// for a page, or one that finds every page full, gets an array of its own.
class UiAtlas {
public:
  /// Where a picture is sampled: the array (0: the shared one), its layer, the picture's corners in the layer's
  /// texture coordinates (v = 0 its top row) and the coordinates lookups are clamped to.
  struct Region {
    unsigned texture = 0;
    int layer = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float clampU0 = 0, clampV0 = 0, clampU1 = 1, clampV1 = 1;
  };
  /// Pages are as large as the glyph atlas; this many picture pages at most.
  static constexpr int kMaxPicturePages = 7;
  /// Copied edge texels around every picture: mip levels up to 4 (a picture drawn at a sixteenth
  /// of its size, as thin bars are) stay free of neighbours.
  static constexpr int kGutter = 16;

  /// Needs a current GL context.
  explicit UiAtlas(GlyphAtlas& glyphs);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  /// The region of a picture, placed (or its changed pixels copied) on first sight; null or empty
  /// pictures read as a plain white texel.
  Region picture(const TexturePtr& texture);
  /// The glyph layer; glyph quads use atlas coordinates unclamped.
  Region glyphs() const;
  /// Sends new glyphs and pictures to the GPU; call before drawing what used this frame's regions.
  void upload();
  /// Frees the places of pictures nothing holds any more.
  void releaseDropped();
  /// The shared array that regions with texture 0 mean; it may be made anew by upload().
  unsigned texture() const;
  /// Picture pages in use.
  int picturePages() const { return packer_.pageCount(); }

private:
  struct Entry {
    std::weak_ptr<Texture> source;
    uint64_t version = ~0ull;
    std::optional<AtlasPacker::Slot> slot;  // none: the picture has an array of its own
    unsigned ownTexture = 0;
    Region region;
  };
  void place(Entry& entry, const Texture& texture);
  void copyIntoPage(const AtlasPacker::Slot& slot, const Texture& texture);
  void forget(Entry& entry);
  void ensureLayers(int layers);

  GlyphAtlas& glyphs_;
  AtlasPacker packer_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<std::vector<uint8_t>> pages_;  // RGBA copies of the picture pages, for re-uploads
  std::vector<bool> pageDirty_;
  std::vector<uint8_t> glyphPixels_;
  TexturePtr white_;
  Region whiteRegion_;
  unsigned array_ = 0;
  int layers_ = 0;
  uint64_t glyphVersion_ = ~0ull, glyphClears_ = 0;
  int glyphRow_ = 0;  // the glyph atlas's shelf top when the layer was last sent
};

}  // namespace th
