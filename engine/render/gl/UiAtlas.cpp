/*
 * Keeps pictures and glyph coverage in CPU-side pages and mirrors them into one GL texture array.
 * picture() runs as the UI is painted: it finds or makes the entry for a texture, copies the
 * pixels to a page or an array of its own when the version changed, and hands back coordinates.
 * upload() later sends the changed pages and glyph rows, so it has to run after the frame's last
 * picture() and before the draw. Entries are keyed by address and hold weak references, which tell
 * releaseDropped() whose places to give back.
 */
#include "engine/render/gl/UiAtlas.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/render/gl/GlyphAtlas.h"

namespace th {
namespace {

constexpr int kPageSize = GlyphAtlas::kAtlasSize;
constexpr size_t kRgba = 4;
constexpr uint8_t kOpaque = 255;

void setArrayFiltering() {
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Sprites stretch to their box edges; repeating would bleed the far edge in.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// size is the layer's side in texels. A 32 by 32 picture at 16, 16 in a layer of 1024 gives u from
// 16/1024 to 48/1024, with lookups clamped to 16.5/1024 and 47.5/1024.
UiAtlas::Region regionOf(int x, int y, int w, int h, int size) {
  const auto s = static_cast<float>(size);
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
             fh = static_cast<float>(h);
  UiAtlas::Region r;
  r.u0 = fx / s;
  r.v0 = fy / s;
  r.u1 = (fx + fw) / s;
  r.v1 = (fy + fh) / s;
  // Half a texel in from the edges is where clamping to the edge would stop a picture of its own.
  r.clampU0 = (fx + 0.5f) / s;
  r.clampV0 = (fy + 0.5f) / s;
  r.clampU1 = (fx + fw - 0.5f) / s;
  r.clampV1 = (fy + fh - 0.5f) / s;
  return r;
}

}  // namespace

UiAtlas::UiAtlas(GlyphAtlas& glyphs)
    : glyphs_(glyphs), packer_(kPageSize, kGutter, kMaxPicturePages),
      glyphPixels_(static_cast<size_t>(kPageSize) * kPageSize * kRgba, kOpaque) {
  // The atlas holds white_ for its whole life, so that place is never released and whiteRegion_
  // stays valid.
  white_ = Texture::solid(Color::white());
  whiteRegion_ = picture(white_);
}

UiAtlas::~UiAtlas() {
  for (auto& [key, entry] : entries_)
    if (entry.ownTexture) glDeleteTextures(1, &entry.ownTexture);
  if (array_) glDeleteTextures(1, &array_);
}

UiAtlas::Region UiAtlas::glyphs() const { return Region{}; }

UiAtlas::Region UiAtlas::picture(const TexturePtr& texture) {
  if (!texture || texture->empty()) return whiteRegion_;
  Entry& entry = entries_[texture.get()];
  // The key is a bare address, and a new texture may land where a dead one was. The weak reference
  // tells them apart, and forget() then clears the old place and version.
  if (entry.source.lock() != texture) {
    forget(entry);
    entry.source = texture;
  }
  if (entry.version != texture->version()) {
    place(entry, *texture);
    // Set after place(), which may call forget() and so reset the version.
    entry.version = texture->version();
  }
  return entry.region;
}

// A changed picture of the same size keeps its slot, so its region does not move. Any other gives
// up its place first and asks the packer again, so a picture with an array of its own is tried in
// the pages anew at each change.
void UiAtlas::place(Entry& entry, const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  const bool sameSize = entry.slot && entry.slot->width == w && entry.slot->height == h;
  if (!sameSize) {
    forget(entry);
    entry.slot = packer_.place(w, h);
  }
  if (entry.slot) {
    copyIntoPage(*entry.slot, texture);
    entry.region = regionOf(entry.slot->x, entry.slot->y, w, h, kPageSize);
    // Layer 0 holds the glyphs, so page 0 is layer 1.
    entry.region.layer = entry.slot->page + 1;
    return;
  }
  if (!entry.ownTexture) glGenTextures(1, &entry.ownTexture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, entry.ownTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One layer in a 2D array, the same target as the shared one, so one kind of sampler reads both.
  // The pixels go up here, not in upload().
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  setArrayFiltering();
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  entry.region = regionOf(0, 0, w, h, 1);
  // regionOf's half texel is in page pixels; a picture of its own measures in its own.
  entry.region.clampU0 = 0.5f / static_cast<float>(w);
  entry.region.clampV0 = 0.5f / static_cast<float>(h);
  entry.region.clampU1 = 1 - entry.region.clampU0;
  entry.region.clampV1 = 1 - entry.region.clampV0;
  entry.region.u1 = entry.region.v1 = 1;
  entry.region.texture = entry.ownTexture;
}

void UiAtlas::copyIntoPage(const AtlasPacker::Slot& slot, const Texture& texture) {
  const auto page = static_cast<size_t>(slot.page);
  if (pages_.size() <= page) {
    pages_.resize(page + 1, std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * kRgba, 0));
    pageDirty_.resize(page + 1, true);
  }
  std::vector<uint8_t>& out = pages_[page];
  const std::vector<uint8_t>& in = texture.pixels();
  const int g = kGutter, w = slot.width, h = slot.height;
  auto at = [&](int x, int y) {
    return out.begin() +
           static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * kPageSize + static_cast<size_t>(x)) * kRgba);
  };
  // Each row with its first and last texels copied out into the gutter, then the top and bottom
  // rows copied up and down, so that filtering past an edge reads the edge.
  for (int row = 0; row < h; ++row) {
    const auto src = in.begin() +
                     static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * static_cast<size_t>(w) * kRgba);
    std::copy_n(src, static_cast<size_t>(w) * kRgba, at(slot.x, slot.y + row));
    for (int i = 1; i <= g; ++i) {
      std::copy_n(src, kRgba, at(slot.x - i, slot.y + row));
      std::copy_n(src + static_cast<std::ptrdiff_t>(static_cast<size_t>(w - 1) * kRgba), kRgba,
                  at(slot.x + w - 1 + i, slot.y + row));
    }
  }
  // The span takes in the side gutters filled above, so the gutter's corners get the picture's
  // corner texels.
  const size_t span = static_cast<size_t>(w + 2 * g) * kRgba;
  for (int i = 1; i <= g; ++i) {
    std::copy_n(at(slot.x - g, slot.y), span, at(slot.x - g, slot.y - i));
    std::copy_n(at(slot.x - g, slot.y + h - 1), span, at(slot.x - g, slot.y + h - 1 + i));
  }
  pageDirty_[page] = true;
}

// Leaves the entry as if new, except for its region; the reset version makes the next picture()
// place it again.
void UiAtlas::forget(Entry& entry) {
  if (entry.slot) packer_.release(*entry.slot);
  entry.slot.reset();
  if (entry.ownTexture) glDeleteTextures(1, &entry.ownTexture);
  entry.ownTexture = 0;
  entry.version = ~0ull;
}

void UiAtlas::releaseDropped() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      forget(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiAtlas::ensureLayers(int layers) {
  if (array_ && layers <= layers_) return;
  if (array_) glDeleteTextures(1, &array_);
  // Doubling keeps remakes rare: from 2 layers, a third makes 4 and a fifth 8, which is the glyph
  // layer plus the seven picture pages allowed.
  layers_ = std::max({layers, 2 * layers_, 2});
  glGenTextures(1, &array_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPageSize, kPageSize, layers_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  setArrayFiltering();
  // The new array's texels are undefined, so each page and the whole glyph layer have to be sent
  // again.
  std::fill(pageDirty_.begin(), pageDirty_.end(), true);
  glyphVersion_ = ~0ull;
}

void UiAtlas::upload() {
  ensureLayers(1 + static_cast<int>(pages_.size()));
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (glyphVersion_ != glyphs_.version()) {
    // Text that grows or shrinks adds glyphs most frames: only the rows they went to are sent.
    const bool whole = glyphClears_ != glyphs_.clears() || glyphVersion_ == ~0ull;
    // Rows above the last shelf top were sent before, but that shelf itself may have gained glyphs
    // since. After a clear or a new array the whole layer goes.
    const int top = whole ? 0 : glyphRow_, bottom = whole ? kPageSize : glyphs_.usedRows();
    const std::vector<uint8_t>& coverage = glyphs_.pixels();
    const auto first = static_cast<size_t>(top) * kPageSize, last = static_cast<size_t>(bottom) * kPageSize;
    for (size_t i = first; i < last; ++i) glyphPixels_[i * kRgba + 3] = coverage[i];
    if (bottom > top)
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, top, 0, kPageSize, bottom - top, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      &glyphPixels_[first * kRgba]);
    glyphVersion_ = glyphs_.version();
    glyphClears_ = glyphs_.clears();
    glyphRow_ = glyphs_.shelfTop();
  }
  bool pictures = false;
  for (size_t page = 0; page < pages_.size(); ++page) {
    if (!pageDirty_[page]) continue;
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(page + 1), kPageSize, kPageSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pages_[page].data());
    pageDirty_[page] = false;
    pictures = true;
  }
  // Glyphs draw at one texel a pixel, so only the pictures' pages need their smaller levels.
  if (pictures) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

// Returns 0 until the first upload().
unsigned UiAtlas::texture() const { return array_; }

}  // namespace th
