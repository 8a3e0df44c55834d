/*
 * Places a picture in a freed cell if one is close enough in size, else on a shelf of an open
 * page, else on a new page. These steps work on cells, the picture plus its gutters, and slotIn
 * turns a cell into the slot the caller sees.
 */
#include "engine/render/gl/AtlasPacker.h"

#include <algorithm>

namespace th {

// The gutter is at least 1, since cellSize divides by it.
AtlasPacker::AtlasPacker(int pageSize, int gutter, int maxPages)
    : pageSize_(pageSize), gutter_(std::max(1, gutter)), maxPages_(maxPages) {}

// Rounds up to a multiple of the gutter: with a gutter of 4, 10 pixels need 18 and take 20.
int AtlasPacker::cellSize(int pixels) const {
  const int withGutter = pixels + 2 * gutter_;
  return (withGutter + gutter_ - 1) / gutter_ * gutter_;
}

bool AtlasPacker::fits(int width, int height) const {
  return width > 0 && height > 0 && cellSize(width) <= pageSize_ && cellSize(height) <= pageSize_;
}

AtlasPacker::Slot AtlasPacker::slotIn(const Cell& cell, int width, int height) const {
  return {cell.page, cell.x + gutter_, cell.y + gutter_, width, height};
}

std::optional<AtlasPacker::Cell> AtlasPacker::placeOnPage(int page, int cellWidth, int cellHeight) {
  Page& p = pages_[static_cast<size_t>(page)];
  // The lowest shelf it fits picks it, so that small pictures keep out of tall shelves' space.
  Shelf* best = nullptr;
  for (Shelf& shelf : p.shelves)
    if (shelf.height >= cellHeight && pageSize_ - shelf.used >= cellWidth && (!best || shelf.height < best->height))
      best = &shelf;
  // With no shelf to take it, a new one exactly as high as the cell opens below the rows already
  // used.
  if (!best && pageSize_ - p.used >= cellHeight) {
    p.shelves.push_back({p.used, cellHeight, 0});
    p.used += cellHeight;
    best = &p.shelves.back();
  }
  if (!best) return std::nullopt;
  const Cell cell{page, best->used, best->y, cellWidth, best->height};
  best->used += cellWidth;
  return cell;
}

std::optional<AtlasPacker::Slot> AtlasPacker::place(int width, int height) {
  if (!fits(width, height)) return std::nullopt;
  const int cw = cellSize(width), ch = cellSize(height);
  // A freed cell is taken when it is not more than twice the space needed.
  auto reuse = std::find_if(free_.begin(), free_.end(), [&](const Cell& c) {
    return c.width >= cw && c.height >= ch && c.width * c.height <= 2 * cw * ch;
  });
  if (reuse != free_.end()) {
    const Cell cell = *reuse;
    free_.erase(reuse);
    return slotIn(cell, width, height);
  }
  for (int page = 0; page < pageCount(); ++page)
    if (auto cell = placeOnPage(page, cw, ch)) return slotIn(*cell, width, height);
  if (pageCount() >= maxPages_) return std::nullopt;
  pages_.emplace_back();
  // An empty page has room for whatever fits() accepted, so the optional holds a cell here.
  return slotIn(*placeOnPage(pageCount() - 1, cw, ch), width, height);
}

void AtlasPacker::release(const Slot& slot) {
  free_.push_back({slot.page, slot.x - gutter_, slot.y - gutter_, cellSize(slot.width), cellSize(slot.height)});
}

}  // namespace th
