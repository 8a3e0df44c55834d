#pragma once
#include <optional>
#include <vector>

namespace th {

/// Places pictures on square pages shelf by shelf, each with a border of `gutter` pixels on every
/// side for its copied edge texels, so that filtering at its edges and in its first mip levels
/// never reads a neighbour. Cells start and end on multiples of the gutter. Freed cells are reused
/// by pictures that fit in them.
class AtlasPacker {
public:
  /// Where a picture went: its page and top-left pixel (inside the gutter) and its size.
  struct Slot {
    int page = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
  };

  /// pageSize, gutter: pixels; maxPages: pages it may open before refusing pictures.
  AtlasPacker(int pageSize, int gutter, int maxPages);

  /// A place for a width x height picture (pixels, at least 1 each); none when it is larger than
  /// a page with its gutter, or every page it may open is full.
  std::optional<Slot> place(int width, int height);
  /// Gives a slot from place() back for later pictures.
  void release(const Slot& slot);
  /// True when a picture of that size could ever have a place.
  bool fits(int width, int height) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSize() const { return pageSize_; }
  int gutter() const { return gutter_; }

private:
  struct Cell {
    int page, x, y, width, height;
  };
  struct Shelf {
    int y, height, used;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int used = 0;  // rows taken by shelves
  };
  int cellSize(int pixels) const;
  std::optional<Cell> placeOnPage(int page, int cellWidth, int cellHeight);
  Slot slotIn(const Cell& cell, int width, int height) const;

  int pageSize_, gutter_, maxPages_;
  std::vector<Page> pages_;
  std::vector<Cell> free_;
};

}  // namespace th
