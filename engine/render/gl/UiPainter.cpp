/*
 * Turns each canvas draw item into either lines of text or a triangle list and hands it to the
 * overlay painter in the order received, which decides what covers what. Pictures are first cut
 * out as triangles in a unit square with v up; a mapping made from the item's corners then places
 * them in painter pixels, so turned boxes need no extra care. Text goes through wrapText(), which
 * measures with the painter at the final pixel size, and is then aligned within the box's bounds.
 * Positions have y running up throughout; only texture coordinates are flipped.
 */
#include "engine/render/gl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDraw.h"

namespace th {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kFullTurn = 360, kHalfTurn = 180, kQuarterTurn = 90;
constexpr float kEpsilon = 1e-5f;
/// The baseline sits this fraction of the font size below a line's top (DejaVu's ascent).
constexpr float kAscent = 0.8f;

Vector2 rotate(Vector2 d, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

float angleOf(Vector2 d) { return std::atan2(d.y, d.x) / kDegrees; }

/// Where a ray from `from` (inside the unit square) leaves it.
Vector2 exitPoint(Vector2 from, Vector2 dir) {
  // The nearest side hit wins. Components near zero are skipped: from a point on the bottom edge,
  // a y of -1e-8 left by rounding would give t = 0 and collapse the triangle onto the centre.
  float t = std::numeric_limits<float>::max();
  if (dir.x > kEpsilon) t = std::min(t, (1 - from.x) / dir.x);
  if (dir.x < -kEpsilon) t = std::min(t, -from.x / dir.x);
  if (dir.y > kEpsilon) t = std::min(t, (1 - from.y) / dir.y);
  if (dir.y < -kEpsilon) t = std::min(t, -from.y / dir.y);
  return from + dir * t;
}

/// A pie of `sweep` degrees around `centre`, starting at `start` and turning by `sign`.
std::vector<Vector2> pie(Vector2 centre, Vector2 start, float sweep, float sign) {
  // Between two successive square corners the edge is straight, so one triangle covers it.
  std::vector<float> stops{0, sweep};
  // From the square's middle, starting straight down with a sweep of 90 and sign 1, the corner (1,
  // 0) lies at 45, so the stops are 0, 45 and 90 and two triangles meet at that corner.
  const float startAngle = angleOf(start);
  for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    const Vector2 d = corner - centre;
    if (d.magnitude() < kEpsilon) continue;
    const float a = mathf::repeat((angleOf(d) - startAngle) * sign, kFullTurn);
    if (a > 0 && a < sweep) stops.push_back(a);
  }
  std::sort(stops.begin(), stops.end());
  std::vector<Vector2> out;
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    if (stops[i + 1] - stops[i] < kEpsilon) continue;
    const Vector2 a = exitPoint(centre, rotate(start, stops[i] * sign));
    const Vector2 b = exitPoint(centre, rotate(start, stops[i + 1] * sign));
    out.insert(out.end(), {centre, a, b});
  }
  return out;
}

void pushRect(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// The lead byte gives the length: 0x41 gives 1, 0xC3 gives 2, 0xE4 gives 3, 0xF0 gives 4. A stray
// continuation byte counts as 1, so the loop in breakPieces() always moves on.
size_t utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1; }

/// Pieces that may start a new line: a word with its leading spaces, or one wide character.
std::vector<std::string> breakPieces(std::string_view line) {
  // "go to bed" gives "go", " to" and " bed": joined up, the pieces are the line again, so spaces
  // are lost only where wrapText() breaks.
  std::vector<std::string> pieces;
  std::string current;
  bool inWord = false;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const size_t n = std::min(utf8Length(lead), line.size() - i);
    const std::string_view ch = line.substr(i, n);
    i += n;
    if (ch == " ") {
      if (inWord) pieces.push_back(std::move(current)), current.clear();
      inWord = false;
      current += ch;
    } else if (n >= 3) {
      // CJK text has no spaces: every character may start a line.
      if (!current.empty() && inWord) pieces.push_back(std::move(current)), current.clear();
      current += ch;
      pieces.push_back(std::move(current));
      current.clear();
      inWord = false;
    } else {
      current += ch;
      inWord = true;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string trimLeft(std::string s) {
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  return s;
}

struct Mapping {
  Vector2 origin, axisU, axisV;
  Vector2 at(Vector2 uv) const { return origin + axisU * uv.x + axisV * uv.y; }
};

}  // namespace

// Works in the unit square; an amount of 0 gives no triangles. Pies come out wound the way they
// turn, so their winding differs with clockwise.
std::vector<Vector2> fillTriangles(Image::FillMethod method, int origin, bool clockwise, float amount) {
  amount = mathf::clamp01(amount);
  std::vector<Vector2> out;
  if (amount <= 0) return out;
  const float sign = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case Image::FillMethod::Horizontal:
      // With origin 1 and amount 0.25 the bar spans u from 0.75 to 1; any other origin fills from
      // 0.
      if (origin == 1) pushRect(out, 1 - amount, 0, 1, 1);
      else pushRect(out, 0, 0, amount, 1);
      break;
    case Image::FillMethod::Vertical:
      if (origin == 1) pushRect(out, 0, 1 - amount, 1, 1);
      else pushRect(out, 0, 0, 1, amount);
      break;
    case Image::FillMethod::Radial90: {
      // Origins: bottom-left, top-left, top-right, bottom-right.
      static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const Vector2 corner = kCorners[std::clamp(origin, 0, 3)];
      const Vector2 inward = (Vector2{0.5f, 0.5f} - corner).normalized();
      // The pie begins along one side of the corner: for (0, 0) counter-clockwise, the inward
      // diagonal turned by -45 degrees is (1, 0), and a full amount sweeps 90 degrees up to (0,
      // 1).
      out = pie(corner, rotate(inward, -sign * kQuarterTurn / 2), kQuarterTurn * amount, sign);
      break;
    }
    case Image::FillMethod::Radial180: {
      // Origins: bottom, left, top, right edge.
      static constexpr Vector2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const Vector2 edge = kEdges[std::clamp(origin, 0, 3)];
      const Vector2 inward = (Vector2{0.5f, 0.5f} - edge).normalized();
      // The start lies along the edge itself, a quarter turn from inward, so 180 degrees cover the
      // whole square.
      out = pie(edge, rotate(inward, -sign * kQuarterTurn), kHalfTurn * amount, sign);
      break;
    }
    case Image::FillMethod::Radial360: {
      // Origins: bottom, right, top, left.
      static constexpr Vector2 kStarts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      out = pie({0.5f, 0.5f}, kStarts[std::clamp(origin, 0, 3)], kFullTurn * amount, sign);
      break;
    }
  }
  return out;
}

std::vector<std::string> wrapText(std::string_view utf8, float maxWidth,
                                  const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= lets empty text give one empty line and a text ending in a newline an empty last one,
  // as start then equals the size. After the last paragraph start is size + 1 and the loop ends.
  while (start <= utf8.size()) {
    const size_t end = std::min(utf8.find('\n', start), utf8.size());
    const std::string_view paragraph = utf8.substr(start, end - start);
    start = end + 1;
    if (maxWidth <= 0) {
      lines.emplace_back(paragraph);
      continue;
    }
    std::string line;
    for (std::string& piece : breakPieces(paragraph)) {
      std::string candidate = line + piece;
      // The joined line is measured whole. A piece wider than maxWidth on its own is not split: as
      // the first on its line it is accepted unmeasured.
      if (!line.empty() && measure(candidate) > maxWidth) {
        lines.push_back(std::move(line));
        // Spaces at a break would indent the next line; those that open a paragraph stay.
        line = trimLeft(std::move(piece));
      } else {
        line = std::move(candidate);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

UiPainter::UiPainter(Log& log) : fallback_(TextureLibrary::defaultFolder(), log) {}

void UiPainter::draw(World& world, OverlayPainter& painter) {
  TextureLibrary* library = world.findSystem<TextureLibrary>();
  if (!library) library = &fallback_;
  std::vector<OverlayVertex> vertices;
  for (const UiCanvasDraw& canvas : collectUiDraws(world)) {
    const ScreenInfo screen = canvas.canvas->screen();
    // Factors from canvas pixels to painter pixels: 800 wide on 1600 gives 2. max() keeps a screen
    // of size 0 from dividing by zero.
    const Vector2 toPainter{static_cast<float>(painter.width()) / static_cast<float>(std::max(1, screen.width)),
                            static_cast<float>(painter.height()) / static_cast<float>(std::max(1, screen.height))};
    for (const UiDrawItem& item : canvas.items) {
      Vector2 c[4];
      for (int i = 0; i < 4; ++i) c[i] = Vector2::scale(item.corners[i], toPainter);
      // Corner 0 is the origin, corner 3 lies along u and corner 1 along v.
      const Mapping box{c[0], c[3] - c[0], c[1] - c[0]};
      if (item.text) {
        const Text& t = *item.text;
        // Text grows and shrinks with its transform's scale below the canvas, as its box does.
        const float canvasScale = canvas.canvas->transform().lossyScale().y;
        const float ownScale = canvasScale != 0 ? t.transform().lossyScale().y / canvasScale : 1;
        // Font size 20, canvas scale 1.5, own scale 1 and twice the pixels give 60. fabs() keeps
        // the size of mirrored text positive, and 1 is the least.
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * canvas.scaleFactor *
                                                                  std::fabs(ownScale) * toPainter.y)));
        const FontFace face = fontFaceFor(t.font);
        // These are the bounds of all four corners: text is laid out upright even in a turned box.
        const Rect r = Rect::minMax(std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                                    std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
        const float wrapWidth = t.horizontalOverflow == Text::HorizontalOverflow::Wrap ? r.width : 0;
        std::vector<std::string> lines =
            wrapText(t.text, wrapWidth, [&](std::string_view s) { return painter.measure(s, size, face); });
        const float lineHeight = painter.lineHeight(size);
        if (t.verticalOverflow == Text::VerticalOverflow::Truncate) {
          // A line that does not fit whole is dropped, but one line always shows.
          const size_t fit = std::max<size_t>(1, static_cast<size_t>(std::floor(r.height / lineHeight + kEpsilon)));
          if (lines.size() > fit) lines.resize(fit);
        }
        const int align = static_cast<int>(t.alignment);
        // Alignments count row by row, three columns each: 5 is column 2 of row 1, the right end
        // of the middle row.
        const int column = align % 3, row = align / 3;
        const float block = lineHeight * static_cast<float>(lines.size());
        float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.yMin() + block;
        for (const std::string& line : lines) {
          const float w = painter.measure(line, size, face);
          const float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
          // Half the spare line height goes above the glyphs: size 20 in a line of 24 puts the
          // baseline 2 + 16 = 18 below top.
          const float baseline = top - (lineHeight - static_cast<float>(size)) / 2 - static_cast<float>(size) * kAscent;
          painter.text(line, x, baseline, size, item.color, face);
          top -= lineHeight;
        }
        continue;
      }
      TexturePtr texture;
      std::vector<Vector2> shape;
      Rect uvRect{0, 0, 1, 1};
      if (item.image) {
        const Image& image = *item.image;
        if (!image.sprite.empty()) texture = library->get(image.sprite);
        if (image.type == Image::Type::Filled) shape = fillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
        else pushRect(shape, 0, 0, 1, 1);
      } else if (item.rawImage) {
        if (item.rawImage->picture) texture = item.rawImage->picture;
        else if (!item.rawImage->texture.empty()) texture = library->get(item.rawImage->texture);
        uvRect = item.rawImage->uvRect;
        pushRect(shape, 0, 0, 1, 1);
      }
      vertices.clear();
      // The uv follows the cut shape, so a part-filled image shows part of its picture and is not
      // squeezed.
      for (Vector2 p : shape) {
        // Texture rows run top to bottom, the box's v runs up.
        const Vector2 uv{uvRect.x + p.x * uvRect.width, 1 - (uvRect.y + p.y * uvRect.height)};
        vertices.push_back({box.at(p), uv, item.color});
      }
      painter.triangles(vertices, texture);
    }
  }
}

}  // namespace th
