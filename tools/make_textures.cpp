// Paints the game's own textures and UI sprites as small PNG files.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSurfaceSize = 128;
constexpr int kSpriteSize = 128;
constexpr int kSceneSize = 256;
constexpr int kChannels = 4;

// Channels run from 0 to 1 and colour is not multiplied by alpha, which is what over expects and
// what a PNG stores.
struct Rgba {
  float r, g, b, a;
};

// Clamping t lets callers pass ramps that overshoot, as the sky in forestScene does with 1.3 - v *
// 2.2. Alpha is blended along with the colour.
Rgba mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Tileable value noise on a grid of `cells` per side.
float valueNoise(float x, float y, int cells, uint32_t seed) {
  auto hash = [&](int ix, int iy) {
    // The second modulo brings negative indexes into range: with 4 cells, -1 becomes 3 and 4
    // becomes 0. The right edge thus uses the left edge's corner values, and the texture tiles.
    ix = ((ix % cells) + cells) % cells;
    iy = ((iy % cells) + cells) % cells;
    uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
  };
  const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // Eases the position inside the cell so the slope is zero at the corners and no creases show
  // along the grid: 0.25 becomes about 0.156.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * sx;
  const float bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Adds three layers of finer and fainter noise. The weights sum to 1, so the result stays in 0 to
// 1, and each layer has a whole number of cells, so the sum still tiles. The seed offsets keep the
// layers from resembling one another.
float fractal(float x, float y, uint32_t seed) {
  return 0.5f * valueNoise(x, y, 4, seed) + 0.3f * valueNoise(x, y, 8, seed + 1) +
         0.2f * valueNoise(x, y, 16, seed + 2);
}

/// Coverage of a shape edge given a signed distance in pixels (negative inside).
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
// Negative inside, in pixels, as cover expects. Shapes combine through these distances: min joins
// two, max keeps their overlap, and subtracting a number grows one by that many pixels.
float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// hw and hh are half sizes including the rounded corners. For a box at 64, 64 with half sizes 40
// and 20 and radius 8, the centre gives -12 - 8 = -20, and a point 50 to the right gives 18 - 8 =
// 10.
float roundBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

using Painter = std::function<Rgba(float u, float v, float px, float py)>;

// One output file: name becomes the file name without its extension, and paint is called for each
// pixel with its position both in 0 to 1 and in pixels.
struct Picture {
  std::string name;
  int size;
  Painter paint;
};

// Lays top on under, with coverage scaling top's alpha. Half coverage of an opaque colour over a
// transparent ground keeps the full colour at alpha 0.5, so edges don't darken; over an opaque
// ground it gives an even mix.
Rgba over(Rgba under, Rgba top, float coverage) {
  const float a = top.a * coverage;
  const float outA = a + under.a * (1 - a);
  // Both layers are transparent here, and the division below would be by zero.
  if (outA <= 0) return {0, 0, 0, 0};
  auto channel = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), outA};
}

// The tread repeats 16 times along v, a whole number, so the strip joins end to end; mud runs from
// 0 for clean to 1 for fully crusted.
Rgba tyre(float u, float v, float mud) {
  // Tread blocks across, a rubber base, and for the muddy one a brown crust in the grooves.
  const float tread = std::fabs(std::sin(v * kPi * 16)) > 0.55f && std::fabs(u - 0.5f) < 0.45f ? 1.0f : 0.0f;
  Rgba rubber = mix({0.09f, 0.09f, 0.1f, 1}, {0.18f, 0.18f, 0.19f, 1}, tread);
  // Mud starts where the noise passes 0.35. Noise of 0.5 gives a crust of 0.45, which stays 0.45
  // in a groove and becomes 0.27 on a tread block.
  const float crust = std::clamp((fractal(u, v, 11) - 0.35f) * 3.0f, 0.0f, 1.0f) * mud;
  return mix(rubber, {0.33f, 0.22f, 0.12f, 1}, crust * (tread > 0 ? 0.6f : 1.0f));
}

Rgba surface(Rgba dark, Rgba light, float u, float v, uint32_t seed) { return mix(dark, light, fractal(u, v, seed)); }

Rgba button(float px, float py, Rgba face, int size) {
  // Layers go from back to front: shadow, face, sheen, rim. At size 128 the face is 120 by 112
  // pixels, which leaves a transparent margin for the rim's outer half.
  const float half = static_cast<float>(size) / 2;
  Rgba out{0, 0, 0, 0};
  out = over(out, {0, 0, 0, 0.35f}, cover(roundBox(px, py + 3, half, half, half - 4, half - 8, 16)));
  out = over(out, face, cover(roundBox(px, py, half, half, half - 4, half - 8, 16)));
  // A faint sheen only, so a white caption keeps its contrast over the whole face.
  out = over(out, {1, 1, 1, 0.1f}, cover(roundBox(px, py, half, half - 14, half - 12, half / 3, 10)));
  // The absolute distance is smallest on the edge itself, so taking 1.5 from it leaves an outline
  // 3 pixels wide. The icons below draw rings and frames the same way.
  out = over(out, {1, 1, 1, 0.35f}, cover(std::fabs(roundBox(px, py, half, half, half - 4, half - 8, 16)) - 1.5f));
  return out;
}

/// Icons are white-edged shapes on a transparent ground, drawn on any button or pill.
constexpr Rgba kIconGold{0.98f, 0.78f, 0.2f, 1};
constexpr Rgba kIconWhite{0.97f, 0.97f, 0.95f, 1};
constexpr Rgba kIconDark{0.18f, 0.14f, 0.1f, 1};
constexpr Rgba kIconGreen{0.35f, 0.8f, 0.35f, 1};
constexpr Rgba kIconRed{0.92f, 0.3f, 0.25f, 1};
constexpr Rgba kIconBlue{0.35f, 0.65f, 0.95f, 1};

float segment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - ax - dx * t, py - ay - dy * t);
}

/// Signed distance to a triangle (negative inside).
float triangle(float px, float py, const float (&p)[6]) {
  float d = 1e9f;
  // Counts on which side of each edge the point lies. A point exactly on an edge counts as right,
  // which changes nothing because its distance is 0 either way.
  int left = 0, right = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const float ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * j], by = p[2 * j + 1];
    d = std::min(d, segment(px, py, ax, ay, bx, by));
    ((bx - ax) * (py - ay) - (by - ay) * (px - ax) < 0 ? left : right) += 1;
  }
  // Inside lies on the same side of all three edges, whichever way the corners run.
  return left == 3 || right == 3 ? -d : d;
}

// c is half the picture's side, and the icons place their parts in fractions of it: 0 is the left
// or top edge, twice c the right or bottom. With c = 64 the dark rim round the gold is about 8
// pixels wide.
Rgba coinIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, {0.7f, 0.5f, 0.1f, 1}, cover(circle(px, py, c, c, c * 0.85f)));
  out = over(out, kIconGold, cover(circle(px, py, c, c, c * 0.72f)));
  return over(out, {0.7f, 0.5f, 0.1f, 1}, cover(roundBox(px, py, c, c, c * 0.12f, c * 0.42f, 4)));
}

Rgba staminaIcon(float px, float py, float c) {
  // Two slim triangles pointing opposite ways overlap in the middle and join into a zigzag bolt.
  const float top[6] = {c * 1.2f, c * 0.15f, c * 0.5f, c * 1.1f, c * 1.05f, c * 1.1f};
  const float bottom[6] = {c * 0.95f, c * 0.9f, c * 1.5f, c * 0.9f, c * 0.8f, c * 1.85f};
  return over({0, 0, 0, 0}, {0.55f, 0.95f, 0.35f, 1}, cover(std::min(triangle(px, py, top), triangle(px, py, bottom))));
}

Rgba clockIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, kIconWhite, cover(circle(px, py, c, c, c * 0.85f)));
  out = over(out, kIconDark, cover(segment(px, py, c, c, c, c * 0.45f) - 5));
  return over(out, kIconDark, cover(segment(px, py, c, c, c * 1.4f, c * 1.15f) - 5));
}

Rgba calendarIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, kIconWhite, cover(roundBox(px, py, c, c * 1.1f, c * 0.8f, c * 0.7f, 8)));
  out = over(out, kIconRed, cover(roundBox(px, py, c, c * 0.55f, c * 0.8f, c * 0.18f, 6)));
  // Three columns by two rows of day marks, centred at 0.55, 1 and 1.45 times c across and at 1.05
  // and 1.45 down. The green stroke comes after them so it crosses over the marks.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      out = over(out, kIconDark,
                 cover(roundBox(px, py, c * (0.55f + 0.45f * i), c * (1.05f + 0.4f * j), c * 0.12f, c * 0.1f, 2)));
  return over(out, kIconGreen, cover(segment(px, py, c * 0.6f, c * 1.2f, c * 0.9f, c * 1.5f) - 6));
}

Rgba cartIcon(float px, float py, float c) {
  const float basket[6] = {c * 0.4f, c * 0.55f, c * 1.7f, c * 0.55f, c * 1.3f, c * 1.25f};
  Rgba out = over({0, 0, 0, 0}, kIconWhite,
                  cover(std::min(triangle(px, py, basket),
                                 roundBox(px, py, c * 0.9f, c * 1.1f, c * 0.45f, c * 0.15f, 4))));
  out = over(out, kIconWhite, cover(segment(px, py, c * 0.15f, c * 0.35f, c * 0.45f, c * 0.55f) - 5));
  out = over(out, kIconWhite, cover(circle(px, py, c * 0.65f, c * 1.55f, c * 0.16f)));
  return over(out, kIconWhite, cover(circle(px, py, c * 1.3f, c * 1.55f, c * 0.16f)));
}

Rgba wheelIcon(float px, float py, float c, Rgba even = kIconRed, Rgba odd = kIconGold, float offset = 0) {
  const float angle = std::atan2(py - c, px - c) + offset, r = std::hypot(px - c, py - c);
  // atan2 gives -pi to pi, so a full turn is added before dividing to keep the index from going
  // negative. Angle 0 gives 8, which wraps to sector 0; with an offset of pi / 8 it gives 8.5, the
  // middle of that sector.
  const int sector = static_cast<int>(std::floor((angle + 2 * kPi) / (kPi / 4))) % 8;
  const Rgba sectorColour = sector % 2 ? odd : even;
  Rgba out = over({0, 0, 0, 0}, kIconWhite, cover(r - c * 0.9f));
  out = over(out, sectorColour, cover(r - c * 0.78f));
  return over(out, kIconWhite, cover(r - c * 0.16f));
}

Rgba boxIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, {0.85f, 0.45f, 0.2f, 1}, cover(roundBox(px, py, c, c * 1.2f, c * 0.75f, c * 0.6f, 6)));
  out = over(out, {0.95f, 0.55f, 0.25f, 1}, cover(roundBox(px, py, c, c * 0.6f, c * 0.85f, c * 0.18f, 5)));
  out = over(out, kIconGold, cover(roundBox(px, py, c, c * 1.1f, c * 0.12f, c * 0.72f, 2)));
  out = over(out, kIconGold, cover(circle(px, py, c * 0.8f, c * 0.32f, c * 0.16f)));
  return over(out, kIconGold, cover(circle(px, py, c * 1.2f, c * 0.32f, c * 0.16f)));
}

/// A drawstring prize bag: a round red sack, a gold cord at its neck, a gold coin on its front.
Rgba luckyBagIcon(float px, float py, float c) {
  const Rgba red{0.82f, 0.18f, 0.14f, 1}, darkRed{0.55f, 0.1f, 0.08f, 1};
  const float sack = std::min(circle(px, py, c, c * 1.28f, c * 0.66f),
                              roundBox(px, py, c, c * 0.78f, c * 0.26f, c * 0.2f, 6));
  const float ruffle = std::min({circle(px, py, c * 0.72f, c * 0.46f, c * 0.2f),
                                 circle(px, py, c, c * 0.38f, c * 0.22f),
                                 circle(px, py, c * 1.28f, c * 0.46f, c * 0.2f)});
  // Growing the joined shape by 3 pixels leaves a thin dark rim once the bag is painted over it.
  Rgba out = over({0, 0, 0, 0}, {0, 0, 0, 0.35f}, cover(std::min(sack, ruffle) - 3));
  out = over(out, darkRed, cover(ruffle));
  out = over(out, red, cover(sack));
  // Shade on the sack's right side gives it a round belly.
  out = over(out, darkRed, cover(sack) * std::clamp((px - c * 1.1f) / (c * 0.6f), 0.0f, 0.6f));
  out = over(out, kIconGold, cover(roundBox(px, py, c, c * 0.66f, c * 0.34f, c * 0.07f, 3)));
  out = over(out, kIconGold, cover(circle(px, py, c, c * 1.32f, c * 0.3f)));
  out = over(out, {0.7f, 0.5f, 0.1f, 1}, cover(std::fabs(circle(px, py, c, c * 1.32f, c * 0.22f)) - 1.5f));
  return over(out, {0.7f, 0.5f, 0.1f, 1}, cover(roundBox(px, py, c, c * 1.32f, c * 0.07f, c * 0.07f, 1)));
}

/// A party balloon on its string, for the lucky bag's inflate variant.
Rgba balloonIcon(float px, float py, float c) {
  // Scaling y by 0.88 about the centre stretches the circle into an oval that reaches 0.62 of c
  // sideways and about 0.70 of c up and down.
  const float body = circle(px * 1.0f, (py - c * 0.8f) * 0.88f + c * 0.8f, c, c * 0.8f, c * 0.62f);
  const float knot[6] = {c * 0.9f, c * 1.56f, c * 1.1f, c * 1.56f, c, c * 1.42f};
  Rgba out = over({0, 0, 0, 0}, kIconWhite, cover(segment(px, py, c, c * 1.56f, c * 0.9f, c * 1.9f) - 1.5f));
  out = over(out, {0, 0, 0, 0.3f}, cover(body - 3));
  out = over(out, kIconBlue, cover(body));
  out = over(out, kIconBlue, cover(triangle(px, py, knot)));
  return over(out, {1, 1, 1, 0.55f}, cover(circle(px, py, c * 0.78f, c * 0.52f, c * 0.14f)));
}

Rgba gearIcon(float px, float py, float c) {
  const float angle = std::atan2(py - c, px - c), r = std::hypot(px - c, py - c);
  // The cosine peaks eight times a turn, giving eight teeth; the radius switches between tip and
  // root without a slope, so their sides are cut straight along the radius.
  const float teeth = std::cos(angle * 8) > 0.2f ? c * 0.85f : c * 0.68f;
  // A ring: the hub hole is cut out of the wheel.
  return over({0, 0, 0, 0}, kIconWhite, cover(std::max(r - teeth, c * 0.3f - r)));
}

Rgba speakerIcon(float px, float py, float c) {
  const float cone[6] = {c * 0.5f, c, c * 1.1f, c * 0.4f, c * 1.1f, c * 1.6f};
  Rgba out = over({0, 0, 0, 0}, kIconWhite,
                  cover(std::min(triangle(px, py, cone), roundBox(px, py, c * 0.5f, c, c * 0.25f, c * 0.25f, 3))));
  const float r = std::hypot(px - c * 1.1f, py - c);
  // Keeps the part of each circle to the right of the cone, so the rings don't run through the
  // speaker.
  const bool right = px > c * 1.2f;
  out = over(out, kIconWhite, right ? cover(std::fabs(r - c * 0.45f) - 4) : 0.0f);
  return over(out, kIconWhite, right ? cover(std::fabs(r - c * 0.75f) - 4) : 0.0f);
}

Rgba noteIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, kIconWhite, cover(circle(px, py, c * 0.7f, c * 1.5f, c * 0.28f)));
  out = over(out, kIconWhite, cover(circle(px, py, c * 1.45f, c * 1.3f, c * 0.28f)));
  out = over(out, kIconWhite, cover(roundBox(px, py, c * 0.93f, c * 0.95f, 5, c * 0.55f, 2)));
  out = over(out, kIconWhite, cover(roundBox(px, py, c * 1.68f, c * 0.75f, 5, c * 0.55f, 2)));
  return over(out, kIconWhite, cover(segment(px, py, c * 0.93f, c * 0.42f, c * 1.68f, c * 0.22f) - 8));
}

Rgba globeIcon(float px, float py, float c) {
  const float r = std::hypot(px - c, py - c);
  Rgba out = over({0, 0, 0, 0}, kIconBlue, cover(r - c * 0.85f));
  // Squeezes a circle across by 2.2 to get the curved meridian, 0.85 / 2.2 or about 0.39 times c
  // from the middle at its widest.
  const float meridian = std::fabs(std::hypot((px - c) * 2.2f, py - c) - c * 0.85f);
  // The nearest of the five lines decides, so one stroke covers the whole net where lines cross.
  // The straight ones run across the whole picture and are cut off at the globe's edge below.
  const float lines = std::min(
      {std::fabs(px - c), std::fabs(py - c), std::fabs(py - c * 0.6f), std::fabs(py - c * 1.4f), meridian});
  return over(out, kIconWhite, r < c * 0.85f ? cover(lines - 3) : 0.0f);
}

Rgba shieldIcon(float px, float py, float c) {
  const float lower[6] = {c * 0.3f, c * 0.9f, c * 1.7f, c * 0.9f, c, c * 1.85f};
  Rgba out = over({0, 0, 0, 0}, kIconWhite,
                  cover(std::min(triangle(px, py, lower), roundBox(px, py, c, c * 0.65f, c * 0.7f, c * 0.45f, 6))));
  return over(out, kIconGreen,
              cover(std::min(segment(px, py, c * 0.65f, c * 1.0f, c * 0.9f, c * 1.25f),
                             segment(px, py, c * 0.9f, c * 1.25f, c * 1.4f, c * 0.7f)) -
                    7));
}

Rgba doorIcon(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, kIconWhite,
                  cover(std::fabs(roundBox(px, py, c * 0.8f, c, c * 0.45f, c * 0.75f, 4)) - 5));
  // The arrow leaves through the frame: its shaft runs from 0.85 to 1.55 times c, past the frame's
  // right side at 1.25, and ends under the head, which starts at 1.45.
  const float head[6] = {c * 1.85f, c, c * 1.45f, c * 0.65f, c * 1.45f, c * 1.35f};
  out = over(out, kIconWhite, cover(triangle(px, py, head)));
  return over(out, kIconWhite, cover(roundBox(px, py, c * 1.2f, c, c * 0.35f, 6, 2)));
}

Rgba lockIcon(float px, float py, float c) {
  // The shackle is a full ring; the body drawn next covers its lower half.
  Rgba out = over({0, 0, 0, 0}, kIconGold, cover(std::fabs(circle(px, py, c, c * 0.8f, c * 0.38f)) - 7));
  out = over(out, kIconGold, cover(roundBox(px, py, c, c * 1.3f, c * 0.65f, c * 0.5f, 8)));
  return over(out, kIconDark, cover(roundBox(px, py, c, c * 1.3f, c * 0.08f, c * 0.2f, 3)));
}

/// A skin's preview: the truck in profile with its cab in the skin's colour.
Rgba skinPreview(float px, float py, float c, Rgba cab) {
  // Painted back to front: panel, logs, cab, window, chassis, wheels. The colour passed in reaches
  // the cab alone, so every skin shares the rest.
  Rgba out = over({0, 0, 0, 0}, {0.25f, 0.3f, 0.28f, 1}, cover(roundBox(px, py, c, c, c * 0.95f, c * 0.95f, 14)));
  for (int i = 0; i < 3; ++i)
    out = over(out, {0.6f, 0.4f, 0.22f, 1},
               cover(roundBox(px, py, c * 0.72f, c * (0.78f + 0.2f * i), c * 0.5f, c * 0.09f, 8)));
  out = over(out, cab, cover(roundBox(px, py, c * 1.5f, c * 1.0f, c * 0.3f, c * 0.32f, 6)));
  out = over(out, {0.75f, 0.9f, 1.0f, 1}, cover(roundBox(px, py, c * 1.58f, c * 0.88f, c * 0.14f, c * 0.12f, 3)));
  out = over(out, {0.3f, 0.3f, 0.32f, 1}, cover(roundBox(px, py, c * 1.0f, c * 1.38f, c * 0.8f, c * 0.08f, 3)));
  for (float x : {0.5f, 0.95f, 1.5f}) out = over(out, kIconDark, cover(circle(px, py, c * x, c * 1.55f, c * 0.17f)));
  return out;
}

/// The game's logo: a log truck in profile under a pine, in a round badge.
Rgba logoIcon(float px, float py, float c) {
  const float r = std::hypot(px - c, py - c);
  Rgba out = over({0, 0, 0, 0}, {0.95f, 0.85f, 0.55f, 1}, cover(r - c * 0.95f));
  out = over(out, {0.16f, 0.35f, 0.2f, 1}, cover(r - c * 0.86f));
  const float pine[6] = {c * 1.35f, c * 0.3f, c * 0.95f, c * 1.05f, c * 1.75f, c * 1.05f};
  out = over(out, {0.3f, 0.6f, 0.3f, 1}, cover(triangle(px, py, pine)));
  for (int i = 0; i < 3; ++i)
    out = over(out, {0.6f, 0.4f, 0.22f, 1},
               cover(roundBox(px, py, c * 0.75f, c * (0.95f + 0.16f * i), c * 0.45f, c * 0.07f, 6)));
  out = over(out, {0.85f, 0.3f, 0.2f, 1}, cover(roundBox(px, py, c * 1.45f, c * 1.15f, c * 0.22f, c * 0.22f, 5)));
  out = over(out, {0.3f, 0.3f, 0.32f, 1}, cover(roundBox(px, py, c * 1.0f, c * 1.42f, c * 0.75f, c * 0.07f, 3)));
  for (float x : {0.55f, 1.0f, 1.45f}) out = over(out, kIconDark, cover(circle(px, py, c * x, c * 1.55f, c * 0.15f)));
  return out;
}

/// A dusk forest: sky, far hills, a row of pines, a dirt road; stretched over a whole screen.
Rgba forestScene(float u, float v, bool promo) {
  // v grows downwards. The sky is plain blue down to v = 0.14, where the ramp reaches 1, and plain
  // orange from 0.59, where it reaches 0.
  Rgba out = mix({0.98f, 0.72f, 0.45f, 1}, {0.25f, 0.4f, 0.6f, 1}, 1.3f - v * 2.2f);
  // Two waves of different length give an uneven ridge between 0.45 and 0.65, which stays above
  // the tree line at 0.68.
  const float hill = 0.55f + 0.06f * std::sin(u * 9) + 0.04f * std::sin(u * 23 + 1);
  if (v > hill) out = mix({0.25f, 0.35f, 0.4f, 1}, {0.15f, 0.25f, 0.22f, 1}, (v - hill) * 4);
  const float treeLine = 0.68f;
  const float cell = std::fmod(u * 26, 1.0f);
  // The tree's number feeds the sine, so each of the 26 pines has a fixed height between 0.08 and
  // 0.14.
  const float height = 0.08f + 0.06f * std::fabs(std::sin(std::floor(u * 26) * 12.9f));
  // Full height is reached at the middle of a cell and falls to nothing at its sides, which makes
  // a row of triangles on a dark strip.
  if (v > treeLine - height * (1 - std::fabs(cell - 0.5f) * 2) && v < treeLine + 0.05f) out = {0.06f, 0.16f, 0.1f, 1};
  if (v >= treeLine + 0.05f) out = mix({0.12f, 0.24f, 0.1f, 1}, {0.2f, 0.32f, 0.12f, 1}, fractal(u, v, 21));
  // Negative inside the road. Its half width grows from 0.02 at v = 0.72 to 0.16 at the bottom
  // while the centre drifts from 0.43 to 0.5, which suggests distance.
  const float road = std::fabs(u - 0.5f - (v - 1) * 0.25f) - (v - treeLine) * 0.5f;
  if (v > treeLine + 0.04f && road < 0) out = mix({0.42f, 0.32f, 0.2f, 1}, {0.55f, 0.42f, 0.28f, 1}, fractal(u, v, 22));
  if (promo) {
    // A truck with its load on the road, for the publisher's promotion picture.
    const float x = (u - 0.5f) * 4, y = (v - 0.7f) * 4;
    // x and y span four units across the picture from a zero at u = 0.5, v = 0.7. Plain
    // comparisons are used here, so the truck has hard edges, and later parts replace earlier
    // ones.
    if (std::fabs(x + 0.15f) < 0.35f && std::fabs(y + 0.12f) < 0.12f) out = {0.55f, 0.35f, 0.2f, 1};
    if (std::fabs(x - 0.32f) < 0.14f && std::fabs(y + 0.1f) < 0.16f) out = {0.85f, 0.3f, 0.2f, 1};
    if (std::fabs(x) < 0.48f && std::fabs(y - 0.07f) < 0.04f) out = {0.25f, 0.25f, 0.28f, 1};
    for (float wx : {-0.35f, 0.0f, 0.32f})
      if (std::hypot(x - wx, (y - 0.13f) * 1.0f) < 0.08f) out = {0.08f, 0.08f, 0.08f, 1};
  }
  // Darker towards the edges so captions over it read.
  return mix(out, {0, 0, 0, 1}, 0.35f + 0.25f * std::fabs(u - 0.5f));
}

/// A speaker's badge for the dialogue box: a head and shoulders on a round coloured ground, with
/// the speaker's own hair and shirt colours and, for the driver, a cap.
Rgba portrait(float px, float py, float c, Rgba ground, Rgba hair, Rgba shirt, bool cap) {
  Rgba out = over({0, 0, 0, 0}, ground, cover(circle(px, py, c, c, c * 0.96f)));
  // A disc slightly smaller than the ground; within keeps the parts of the figure inside it, so
  // the shoulders follow the badge's round edge and a rim of ground stays visible.
  const float inside = circle(px, py, c, c, c * 0.9f);
  auto within = [inside](float shape) { return cover(std::max(shape, inside)); };
  out = over(out, shirt, within(roundBox(px, py, c, c * 1.78f, c * 0.72f, c * 0.45f, c * 0.35f)));
  // The hair circle is larger and sits higher than the face painted over it, so hair is left
  // showing above and beside the face.
  out = over(out, hair, within(circle(px, py, c, c * 0.82f, c * 0.46f)));
  out = over(out, {0.93f, 0.76f, 0.6f, 1}, within(circle(px, py, c, c * 0.95f, c * 0.38f)));
  if (cap) {
    out = over(out, {0.8f, 0.2f, 0.15f, 1}, within(roundBox(px, py, c, c * 0.55f, c * 0.44f, c * 0.16f, c * 0.12f)));
    out = over(out, {0.8f, 0.2f, 0.15f, 1},
               within(roundBox(px, py, c * 1.3f, c * 0.68f, c * 0.3f, c * 0.06f, c * 0.05f)));
  }
  // Two dark eyes, so the badge reads as a face even small.
  out = over(out, {0.15f, 0.12f, 0.1f, 1}, cover(circle(px, py, c * 0.84f, c * 0.98f, c * 0.05f)));
  return over(out, {0.15f, 0.12f, 0.1f, 1}, cover(circle(px, py, c * 1.16f, c * 0.98f, c * 0.05f)));
}

/// The radio's badge: a hand-held set with its aerial and speaker grille on a grey ground.
Rgba radioPortrait(float px, float py, float c) {
  Rgba out = over({0, 0, 0, 0}, {0.35f, 0.4f, 0.42f, 1}, cover(circle(px, py, c, c, c * 0.96f)));
  // The aerial goes first so the body covers its foot.
  out = over(out, {0.1f, 0.1f, 0.1f, 1}, cover(roundBox(px, py, c * 1.28f, c * 0.5f, c * 0.06f, c * 0.3f, c * 0.04f)));
  out = over(out, {0.12f, 0.13f, 0.14f, 1}, cover(roundBox(px, py, c, c * 1.15f, c * 0.38f, c * 0.55f, c * 0.1f)));
  out = over(out, {0.95f, 0.75f, 0.2f, 1}, cover(roundBox(px, py, c, c * 0.88f, c * 0.26f, c * 0.14f, c * 0.04f)));
  // Repeating stripes: fmod starts anew every 0.14 of c, and the middle 0.05 of c in each span is
  // negative, that is, painted. The max with the box then limits them to the speaker panel.
  const float grille = std::fabs(std::fmod(py, c * 0.14f) - c * 0.07f) - c * 0.025f;
  return over(out, {0.5f, 0.5f, 0.5f, 1},
              cover(std::max(grille, roundBox(px, py, c, c * 1.35f, c * 0.26f, c * 0.22f, c * 0.04f))));
}

std::vector<Picture> pictures() {
  // The lambdas can read s without capturing it because it is a constant integer passed by value.
  // c is a float and has to be captured, by value, since the painters outlive this function.
  const int s = kSpriteSize;
  const float c = static_cast<float>(s) / 2;
  return {
      {"TyreClean", kSurfaceSize, [](float u, float v, float, float) { return tyre(u, v, 0); }},
      {"TyreMuddy", kSurfaceSize, [](float u, float v, float, float) { return tyre(u, v, 1); }},
      {"Bark", kSurfaceSize,
       [](float u, float v, float, float) {
         // Six whole waves across u keep the left and right edges matching; the noise shifts the
         // phase by up to 6 radians, so the ridges wander.
         const float ridges = 0.5f + 0.5f * std::sin(u * kPi * 12 + fractal(u, v, 3) * 6);
         return mix({0.22f, 0.14f, 0.08f, 1}, {0.42f, 0.3f, 0.2f, 1}, ridges * 0.7f + 0.3f * fractal(u, v, 4));
       }},
      {"Leaves", kSurfaceSize,
       [](float u, float v, float, float) {
         return surface({0.08f, 0.25f, 0.08f, 1}, {0.25f, 0.5f, 0.18f, 1}, u, v, 5);
       }},
      {"Dirt", kSurfaceSize,
       [](float u, float v, float, float) {
         return surface({0.36f, 0.27f, 0.17f, 1}, {0.58f, 0.46f, 0.32f, 1}, u, v, 6);
       }},
      {"Grass", kSurfaceSize,
       [](float u, float v, float, float) {
         return surface({0.2f, 0.36f, 0.12f, 1}, {0.42f, 0.58f, 0.22f, 1}, u, v, 7);
       }},
      {"Mud", kSurfaceSize,
       [](float u, float v, float, float) {
         const float wet = std::clamp((fractal(u, v, 8) - 0.55f) * 5, 0.0f, 1.0f);
         return mix(surface({0.2f, 0.13f, 0.07f, 1}, {0.33f, 0.23f, 0.13f, 1}, u, v, 9), {0.14f, 0.1f, 0.06f, 1}, wet);
       }},
      // Mud flung on the lens: thick at the screen's edges with splats reaching in, the middle
      // left clear, so a driver still sees the road through a full splash.
      {"MudSplash", kSceneSize,
       [](float u, float v, float, float) {
         const float dx = (u - 0.5f) * 2, dy = (v - 0.5f) * 2;
         // The average of a square and a round distance: 0 in the middle, 1 halfway along a side,
         // about 1.21 in a corner.
         const float edge = 0.5f * std::max(std::fabs(dx), std::fabs(dy)) + 0.5f * std::hypot(dx, dy);
         Rgba mud = surface({0.2f, 0.13f, 0.07f, 1}, {0.38f, 0.27f, 0.15f, 1}, u, v, 13);
         // Noise adds at most 0.6, so the lens stays clear where edge is below 0.4. At 0.7 with
         // noise 0.5 the sum just reaches the threshold, and at a side's middle the same noise
         // gives the full 0.95.
         mud.a = 0.95f * std::clamp((edge + 0.6f * fractal(u, v, 12) - 1.0f) * 4, 0.0f, 1.0f);
         return mud;
       }},
      {"Water", kSurfaceSize,
       [](float u, float v, float, float) {
         Rgba w = surface({0.1f, 0.28f, 0.38f, 0.75f}, {0.25f, 0.5f, 0.6f, 0.75f}, u, v, 10);
         return w;
       }},
      {"Button", s,
       [](float, float, float px, float py) {
         return button(px, py, {0.12f, 0.3f, 0.42f, 1}, s);
       }},
      {"ButtonGreen", s,
       [](float, float, float px, float py) {
         return button(px, py, {0.12f, 0.44f, 0.2f, 1}, s);
       }},
      {"ButtonRed", s,
       [](float, float, float px, float py) {
         return button(px, py, {0.68f, 0.18f, 0.14f, 1}, s);
       }},
      {"Card", s,
       [](float, float, float px, float py) {
         return button(px, py, {0.2f, 0.24f, 0.22f, 1}, s);
       }},
      {"Pill", s,
       [c](float, float, float px, float py) {
         return over({0, 0, 0, 0}, {0.05f, 0.07f, 0.08f, 0.8f},
                     cover(roundBox(px, py, c, c, c * 0.95f, c * 0.6f, c * 0.55f)));
       }},
      {"IconCoin", s, [c](float, float, float px, float py) { return coinIcon(px, py, c); }},
      {"IconStamina", s, [c](float, float, float px, float py) { return staminaIcon(px, py, c); }},
      {"IconTime", s, [c](float, float, float px, float py) { return clockIcon(px, py, c); }},
      {"IconSign", s, [c](float, float, float px, float py) { return calendarIcon(px, py, c); }},
      {"IconShop", s, [c](float, float, float px, float py) { return cartIcon(px, py, c); }},
      {"IconWheel", s, [c](float, float, float px, float py) { return wheelIcon(px, py, c); }},
      // The prize wheel: dark sectors centred on the eight label directions, so white labels read.
      {"PrizeWheel", kSceneSize,
       [](float, float, float px, float py) {
         // Uses its own centre, 128, because this picture is larger than the sprites. The offset
         // of pi / 8 is half a sector.
         return wheelIcon(px, py, kSceneSize / 2.0f, {0.1f, 0.3f, 0.4f, 1}, {0.5f, 0.14f, 0.12f, 1}, kPi / 8);
       }},
      {"IconBox", s, [c](float, float, float px, float py) { return boxIcon(px, py, c); }},
      {"LuckyBag", s, [c](float, float, float px, float py) { return luckyBagIcon(px, py, c); }},
      {"Balloon", s, [c](float, float, float px, float py) { return balloonIcon(px, py, c); }},
      {"IconSettings", s, [c](float, float, float px, float py) { return gearIcon(px, py, c); }},
      {"IconSound", s, [c](float, float, float px, float py) { return speakerIcon(px, py, c); }},
      {"IconMusic", s, [c](float, float, float px, float py) { return noteIcon(px, py, c); }},
      {"IconLanguage", s, [c](float, float, float px, float py) { return globeIcon(px, py, c); }},
      {"IconPrivacy", s, [c](float, float, float px, float py) { return shieldIcon(px, py, c); }},
      {"IconQuit", s, [c](float, float, float px, float py) { return doorIcon(px, py, c); }},
      {"IconLock", s, [c](float, float, float px, float py) { return lockIcon(px, py, c); }},
      {"Skin0", s,
       [c](float, float, float px, float py) {
         return skinPreview(px, py, c, {0.85f, 0.3f, 0.2f, 1});
       }},
      {"Skin1", s,
       [c](float, float, float px, float py) {
         return skinPreview(px, py, c, {0.2f, 0.45f, 0.85f, 1});
       }},
      {"Skin2", s,
       [c](float, float, float px, float py) {
         return skinPreview(px, py, c, {0.95f, 0.8f, 0.2f, 1});
       }},
      {"Skin3", s,
       [c](float, float, float px, float py) {
         return skinPreview(px, py, c, {0.2f, 0.2f, 0.22f, 1});
       }},
      {"Logo", s, [c](float, float, float px, float py) { return logoIcon(px, py, c); }},
      {"HomeBackground", kSceneSize, [](float u, float v, float, float) { return forestScene(u, v, false); }},
      {"Promo", kSceneSize, [](float u, float v, float, float) { return forestScene(u, v, true); }},
      {"PedalGas", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.2f, 0.2f, 0.22f, 1}, cover(roundBox(px, py, c, c, c * 0.45f, c * 0.9f, 10)));
         for (int i = 0; i < 5; ++i)
           out = over(out, {0.45f, 0.45f, 0.48f, 1},
                      cover(roundBox(px, py, c, c * 0.35f + static_cast<float>(i) * c * 0.33f, c * 0.35f, 3, 3)));
         return out;
       }},
      {"PedalBrake", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.2f, 0.2f, 0.22f, 1}, cover(roundBox(px, py, c, c, c * 0.85f, c * 0.55f, 12)));
         for (int i = 0; i < 4; ++i)
           out = over(out, {0.45f, 0.45f, 0.48f, 1},
                      cover(roundBox(px, py, c * 0.4f + static_cast<float>(i) * c * 0.4f, c, 3, c * 0.4f, 3)));
         return out;
       }},
      {"SteeringWheel", s,
       [c](float, float, float px, float py) {
         // A band 0.12 of c to each side of the circle at 0.8 of c, so the rim's inner edge is at
         // 0.68 of c; the spokes run to 0.75 of c and join it without a gap.
         const float ring = std::fabs(circle(px, py, c, c, c * 0.8f)) - c * 0.12f;
         Rgba out = over({0, 0, 0, 0}, {0.12f, 0.12f, 0.13f, 1}, cover(ring));
         const float spokeH = std::max(std::fabs(py - c) - 5, std::fabs(px - c) - c * 0.75f);
         // Negated so that it is inside below the centre: the third spoke points down only, and
         // the line that draws it ends it at 1.75 times c.
         const float spokeV = std::max(std::fabs(px - c) - 5, (py - c) * -1 - 0);
         out = over(out, {0.2f, 0.2f, 0.22f, 1}, cover(spokeH));
         out = over(out, {0.2f, 0.2f, 0.22f, 1}, cover(std::max(spokeV, py - c * 1.75f)));
         out = over(out, {0.75f, 0.1f, 0.1f, 1}, cover(circle(px, py, c, c, c * 0.18f)));
         return out;
       }},
      {"GearLever", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.55f, 0.55f, 0.58f, 1}, cover(roundBox(px, py, c, c * 1.2f, 6, c * 0.7f, 4)));
         out = over(out, {0.1f, 0.1f, 0.1f, 1}, cover(circle(px, py, c, c * 0.45f, c * 0.32f)));
         return over(out, {1, 1, 1, 0.3f}, cover(circle(px, py, c - 6, c * 0.38f, c * 0.1f)));
       }},
      {"GearPlate", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.15f, 0.15f, 0.17f, 0.9f}, cover(roundBox(px, py, c, c, c * 0.5f, c * 0.95f, 10)));
         return over(out, {0.05f, 0.05f, 0.05f, 1}, cover(roundBox(px, py, c, c, 5, c * 0.8f, 4)));
       }},
      {"Selector2x4x", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.15f, 0.15f, 0.17f, 0.9f}, cover(roundBox(px, py, c, c, c * 0.95f, c * 0.45f, 18)));
         return over(out, {0.9f, 0.75f, 0.15f, 1}, cover(circle(px, py, c * 0.55f, c, c * 0.35f)));
       }},
      {"BarFrame", s,
       [c](float, float, float px, float py) {
         const float frame = std::fabs(roundBox(px, py, c, c, c * 0.95f, c * 0.25f, 8)) - 2;
         Rgba out = over({0, 0, 0, 0}, {0, 0, 0, 0.45f}, cover(roundBox(px, py, c, c, c * 0.95f, c * 0.25f, 8)));
         return over(out, {1, 1, 1, 0.9f}, cover(frame));
       }},
      {"BarFill", s,
       [](float, float, float, float) {
         return Rgba{1, 1, 1, 1};
       }},
      {"Gauge", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0.08f, 0.08f, 0.1f, 0.85f}, cover(circle(px, py, c, c, c * 0.95f)));
         out = over(out, {0.85f, 0.85f, 0.85f, 1}, cover(std::fabs(circle(px, py, c, c, c * 0.9f)) - 2));
         const float angle = std::atan2(c - py, px - c);
         // The sine crosses zero every pi / 10, so a tick falls every 18 degrees, between 0.72 and
         // 0.86 times c from the centre. The last condition leaves out angles below -0.8, about
         // -46 degrees, so the bottom and lower left stay bare.
         const float ticks = std::fabs(std::sin(angle * 10)) < 0.15f && std::hypot(px - c, py - c) > c * 0.72f &&
                                     std::hypot(px - c, py - c) < c * 0.86f && angle > -0.8f
                                 ? 1.0f
                                 : 0.0f;
         return over(out, {1, 1, 1, 1}, ticks);
       }},
      {"GaugeNeedle", s,
       [c](float, float, float px, float py) {
         // A strip 5 pixels wide from 0.15 of c down to the centre, pointing up. The hub sits at
         // the picture's centre, so turning the sprite about its middle turns the needle about its
         // hub.
         const float needle = std::max(std::fabs(px - c) - 2.5f, std::max(py - c, c * 0.15f - py));
         Rgba out = over({0, 0, 0, 0}, {0.95f, 0.2f, 0.1f, 1}, cover(needle));
         return over(out, {0.9f, 0.9f, 0.9f, 1}, cover(circle(px, py, c, c, 7)));
       }},
      {"ArrowLeft", s,
       [c](float, float, float px, float py) {
         // The tip is at 0.35 of c and each pixel to the right adds 0.8 to the half height; the
         // cut at 1.5 times c makes that 0.92 of c at the base.
         const float tri = std::max(c * 0.35f - px, std::fabs(py - c) - (px - c * 0.35f) * 0.8f);
         return over({0, 0, 0, 0}, {1, 1, 1, 0.95f}, cover(std::max(tri, px - c * 1.5f)));
       }},
      {"ArrowRight", s,
       [c](float, float, float px, float py) {
         // Mirrors the left arrow: with c = 64, px = 100 is tested as x = 28.
         const float x = 2 * c - px;
         const float tri = std::max(c * 0.35f - x, std::fabs(py - c) - (x - c * 0.35f) * 0.8f);
         return over({0, 0, 0, 0}, {1, 1, 1, 0.95f}, cover(std::max(tri, x - c * 1.5f)));
       }},
      {"CameraIcon", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {1, 1, 1, 0.95f}, cover(roundBox(px, py, c, c * 1.1f, c * 0.7f, c * 0.45f, 8)));
         out = over(out, {1, 1, 1, 0.95f}, cover(roundBox(px, py, c, c * 0.6f, c * 0.25f, c * 0.12f, 4)));
         return over(out, {0.2f, 0.2f, 0.2f, 1}, cover(circle(px, py, c, c * 1.1f, c * 0.28f)));
       }},
      {"AvatarDalko", s,
       [c](float, float, float px, float py) {
         return portrait(px, py, c, {0.2f, 0.45f, 0.3f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.7f, 0.25f, 0.2f, 1}, true);
       }},
      {"AvatarYaven", s,
       [c](float, float, float px, float py) {
         return portrait(px, py, c, {0.25f, 0.4f, 0.6f, 1}, {0.12f, 0.1f, 0.08f, 1}, {0.3f, 0.55f, 0.3f, 1}, false);
       }},
      {"AvatarRadio", s, [c](float, float, float px, float py) { return radioPortrait(px, py, c); }},
      {"TreeIcon", s,
       [c](float, float, float px, float py) {
         // A point at 0.2 of c widening by 0.55 per pixel down to the flat base at 1.4 times c,
         // where the half width is 0.66 of c.
         const float crown = std::max(py - c * 1.4f, std::fabs(px - c) - (py - c * 0.2f) * 0.55f);
         Rgba out = over({0, 0, 0, 0}, {0.2f, 0.7f, 0.25f, 1}, cover(crown));
         return over(out, {0.45f, 0.3f, 0.15f, 1}, cover(roundBox(px, py, c, c * 1.6f, 8, c * 0.25f, 2)));
       }},
      {"Fan", s,
       [c](float, float, float px, float py) {
         // Four blades round a hub: the dashboard's cooling-fan icon.
         const float angle = std::atan2(py - c, px - c);
         const float r = std::hypot(px - c, py - c);
         // The absolute sine of twice the angle peaks four times a turn, which gives the blades'
         // outline up to 0.85 of c. This value is positive inside, the reverse of the other
         // distances, so it is negated for cover.
         const float blade = std::fabs(std::sin(2 * angle)) * c * 0.85f - r;
         Rgba out = over({0, 0, 0, 0}, {0.85f, 0.9f, 0.95f, 1}, cover(-blade) * (r < c * 0.9f ? 1.0f : 0.0f));
         return over(out, {0.3f, 0.35f, 0.4f, 1}, cover(circle(px, py, c, c, c * 0.18f)));
       }},
      {"Temperature", s,
       [c](float, float, float px, float py) {
         // A thermometer: a tall rounded tube with a red bulb at its foot.
         Rgba out = over({0, 0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, cover(roundBox(px, py, c, c * 0.85f, c * 0.16f, c * 0.6f, c * 0.16f)));
         // The red column ends at 1.45 times c, inside the bulb that begins at 1.25 times c, so
         // the two read as one liquid.
         out = over(out, {0.85f, 0.2f, 0.15f, 1}, cover(roundBox(px, py, c, c * 1.05f, c * 0.07f, c * 0.4f, c * 0.07f)));
         return over(out, {0.85f, 0.2f, 0.15f, 1}, cover(circle(px, py, c, c * 1.55f, c * 0.3f)));
       }},
      {"GoalArrow", s,
       [c](float, float, float px, float py) {
         // A bold arrow pointing up with a dark rim, so it reads over sky and grass alike.
         const float head = std::max(py - c * 1.05f, std::fabs(px - c) - (py - c * 0.2f) * 0.75f);
         const float shaft = roundBox(px, py, c, c * 1.35f, c * 0.22f, c * 0.45f, 3);
         const float arrow = std::min(head, shaft);
         Rgba out = over({0, 0, 0, 0}, {0.05f, 0.05f, 0.05f, 0.8f}, cover(arrow - 5));
         return over(out, {1.0f, 0.62f, 0.1f, 1}, cover(arrow));
       }},
      {"GoalFlag", s,
       [c](float, float, float px, float py) {
         // A chequered flag on a pole over a downward pointer: the finish, wherever it stands.
         const float pole = roundBox(px, py, c * 0.55f, c * 0.85f, 4, c * 0.6f, 2);
         const float cloth = roundBox(px, py, c * 1.05f, c * 0.55f, c * 0.48f, c * 0.3f, 3);
         // The cloth divides into 4 columns by 3 rows, and a square is light when column plus row
         // is even. With c = 64, the point 80, 30 is in column 2, row 1, so it is dark.
         const bool light = (static_cast<int>((px - c * 0.57f) / (c * 0.24f)) + static_cast<int>((py - c * 0.25f) / (c * 0.2f))) % 2 == 0;
         const float pointer = std::max(c * 1.45f - py, std::fabs(px - c * 0.55f) - (c * 1.9f - py) * 0.6f);
         Rgba out = over({0, 0, 0, 0}, {0.05f, 0.05f, 0.05f, 0.75f}, cover(std::min({pole, cloth, pointer}) - 5));
         out = over(out, {0.95f, 0.95f, 0.95f, 1}, cover(pole));
         out = over(out, light ? Rgba{1, 1, 1, 1} : Rgba{0.1f, 0.1f, 0.1f, 1}, cover(cloth));
         return over(out, {1.0f, 0.62f, 0.1f, 1}, cover(pointer));
       }},
      {"WheelPointer", s,
       [c](float, float, float px, float py) {
         // A gold wedge pointing down onto the wheel, with a dark rim so it reads over any sector.
         const float wedge = std::max(c * 0.25f - py, std::fabs(px - c) - (c * 1.85f - py) * 0.55f);
         Rgba out = over({0, 0, 0, 0}, {0.05f, 0.05f, 0.05f, 0.8f}, cover(wedge - 5));
         return over(out, {1.0f, 0.78f, 0.2f, 1}, cover(wedge));
       }},
      {"SliderKnob", s,
       [c](float, float, float px, float py) {
         Rgba out = over({0, 0, 0, 0}, {0, 0, 0, 0.3f}, cover(circle(px, py + 3, c, c, c * 0.8f)));
         return over(out, {0.95f, 0.95f, 0.95f, 1}, cover(circle(px, py, c, c, c * 0.8f)));
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : TH_ASSETS_DIR "/textures";
  std::filesystem::create_directories(dir);
  int failures = 0;
  for (const Picture& picture : pictures()) {
    const int n = picture.size;
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * kChannels));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Sampling at pixel centres keeps u and v strictly between 0 and 1: at size 128 they run
        // from about 0.004 to 0.996.
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const Rgba p = picture.paint(px / static_cast<float>(n), py / static_cast<float>(n), px, py);
        // Rows are stored from the top with no padding, so the pixel at x = 3, y = 2 of a 128
        // picture starts at byte (2 * 128 + 3) * 4 = 1036.
        uint8_t* out = &pixels[static_cast<size_t>((y * n + x) * kChannels)];
        const float channels[kChannels] = {p.r, p.g, p.b, p.a};
        // Painters may overshoot 0 to 1; clamping first keeps the rounded value within a byte.
        for (int i = 0; i < kChannels; ++i)
          out[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
      }
    const auto file = dir / (picture.name + ".png");
    // The writer returns 0 on failure. A picture that can't be written is reported and counted,
    // the others are still made, and the exit code becomes 1.
    if (stbi_write_png(file.string().c_str(), n, n, kChannels, pixels.data(), n * kChannels)) {
      std::printf("%s\n", file.string().c_str());
    } else {
      std::fprintf(stderr, "make_textures: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
