// Draws one top-down picture per stage of a level file, for reviewing the stages: the ground
// shaded by its slopes, the track, mud and water, the finish (yellow), fail (red) and cooling
// (blue) zones, the trees (dark green), the winch trees (orange), the dialogue triggers
// (magenta), the scripted scenes (cyan), the start (white) and the route with its points.
//
// usage: th_level_map [LEVEL] [OUT_DIR]   (LEVEL: a resource path such as levels/level2)
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/Level.h"
#include "content/levels/detail/Ground.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"

namespace {

using content::levels::LevelDef;
using content::levels::StageDef;
using content::levels::ZoneDef;
using th::Vector2;

// Sets the scale by the longer side, which comes out one pixel larger: 225 m by 150 m gives 0.25 m
// per pixel and a picture of 901 by 601.
constexpr int kMaxPixels = 900;
/// Metres shown around the stage's track.
constexpr float kMargin = 60;
constexpr int kChannels = 3;

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

class Picture {
public:
  Picture(Vector2 lo, Vector2 hi) : lo_(lo) {
    // One scale serves both axes, so shapes keep their proportions. The two corners must differ,
    // or the scale would be zero; drawStage's margins see to that.
    metresPerPixel_ = std::max(hi.x - lo.x, hi.y - lo.y) / kMaxPixels;
    width_ = static_cast<int>((hi.x - lo.x) / metresPerPixel_) + 1;
    height_ = static_cast<int>((hi.y - lo.y) / metresPerPixel_) + 1;
    pixels_.assign(static_cast<size_t>(width_ * height_), {0, 0, 0});
  }
  int width() const { return width_; }
  int height() const { return height_; }
  float metresPerPixel() const { return metresPerPixel_; }
  /// The ground point under pixel (x, y); north (+z) is up.
  Vector2 ground(int x, int y) const {
    // Samples the pixel's centre, and flips y because row 0 is the top of the picture while lo_ is
    // its south-west corner.
    return {lo_.x + (static_cast<float>(x) + 0.5f) * metresPerPixel_,
            lo_.y + (static_cast<float>(height_ - 1 - y) + 0.5f) * metresPerPixel_};
  }
  Rgb& at(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void dot(Vector2 p, float radiusMetres, Rgb colour) {
    // At least one pixel in radius, so a thin path stays visible on a large map; points outside
    // the picture are clipped in the loop.
    const float r = std::max(radiusMetres / metresPerPixel_, 1.0f);
    const float cx = (p.x - lo_.x) / metresPerPixel_, cy = static_cast<float>(height_ - 1) - (p.y - lo_.y) / metresPerPixel_;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
        if (x >= 0 && y >= 0 && x < width_ && y < height_ && std::hypot(x - cx, y - cy) <= r) at(x, y) = colour;
  }
  void line(Vector2 a, Vector2 b, float widthMetres, Rgb colour) {
    const float length = (b - a).magnitude();
    // Dots every half pixel overlap into an unbroken stroke: 10 m at 0.25 m per pixel takes 80
    // steps. The minimum of one avoids dividing by zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(length / (metresPerPixel_ * 0.5f)));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      dot({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, widthMetres / 2, colour);
    }
  }
  bool save(const std::filesystem::path& file) const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * kChannels);
    for (const Rgb& p : pixels_)
      for (float c : {p.r, p.g, p.b}) bytes.push_back(static_cast<unsigned char>(std::clamp(c, 0.0f, 1.0f) * 255));
    return stbi_write_png(file.string().c_str(), width_, height_, kChannels, bytes.data(), width_ * kChannels) != 0;
  }

private:
  Vector2 lo_;
  float metresPerPixel_ = 1;
  int width_ = 1, height_ = 1;
  std::vector<Rgb> pixels_;
};

bool insideZone(const ZoneDef& z, Vector2 p, float grow = 0) {
  // Turns the offset back by the zone's yaw, then compares it with the half sizes. With yaw 90 and
  // a size of 10 by 4, a point 4 m east has lz = 4, beyond the half size 2, so it is outside. A
  // negative grow shrinks the zone.
  const float a = z.yaw * th::mathf::Deg2Rad, dx = p.x - z.center.x, dz = p.y - z.center.y;
  const float lx = dx * std::cos(a) - dz * std::sin(a), lz = dx * std::sin(a) + dz * std::cos(a);
  return std::fabs(lx) <= z.size.x / 2 + grow && std::fabs(lz) <= z.size.z / 2 + grow;
}

bool insideRect(Vector2 center, Vector2 size, Vector2 p) {
  return std::fabs(p.x - center.x) <= size.x / 2 && std::fabs(p.y - center.y) <= size.y / 2;
}

/// Tints a zone's inside and draws its edge a pixel wide.
void zone(Picture& pic, const ZoneDef& z, Rgb colour, float fill) {
  // Used outwards and inwards, so the border spans about three pixels. A zone narrower than that
  // has no inside left and is drawn wholly in the border colour.
  const float edge = pic.metresPerPixel() * 1.5f;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const Vector2 p = pic.ground(x, y);
      if (!insideZone(z, p, edge)) continue;
      pic.at(x, y) = insideZone(z, p, -edge) ? mix(pic.at(x, y), colour, fill) : colour;
    }
}

void drawGround(Picture& pic, const LevelDef& level, const StageDef& stage) {
  const Rgb grass{level.grass.x * 0.45f, level.grass.y * 0.6f, level.grass.z * 0.35f};
  const Rgb dirt{0.55f, 0.43f, 0.3f}, mud{0.3f, 0.2f, 0.12f}, water{0.2f, 0.4f, 0.75f}, deep{0.08f, 0.18f, 0.45f};
  const float step = pic.metresPerPixel();
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const Vector2 p = pic.ground(x, y);
      const float h = content::levels::groundHeight(level, p);
      // Height differences over one pixel; dividing by step below turns them into slopes, so the
      // shading doesn't depend on the map's scale. Level ground gets 0.85, a rise of 1 in 10 to
      // the north 0.94.
      const float dx = content::levels::groundHeight(level, {p.x + step, p.y}) - h;
      const float dz = content::levels::groundHeight(level, {p.x, p.y + step}) - h;
      // Light from the north-west; steep slopes darken.
      const float shade = std::clamp(0.85f + (-dx + dz) / step * 0.9f, 0.35f, 1.25f);
      Rgb c = mix(grass, dirt, content::levels::dirtWeight(level.terrain, p));
      // Mud replaces the grass and dirt mix, and water comes after it so that it covers mud
      // wherever the ground lies below its level.
      for (const auto& m : stage.mud)
        if (insideRect(m.center, m.size, p)) c = mud;
      for (const auto& w : stage.water)
        if (insideRect(w.center, w.size + Vector2{10, 10}, p)) {
          // The rectangle reaches 5 m past the water on each side, and this test trims it to the
          // shoreline. Water 1 m deep gets the light blue, 1.5 m the dark one.
          const float depth = content::levels::waterLevel(level, w) - h;
          if (depth > 0) c = depth > 1.2f ? deep : water;
        }
      pic.at(x, y) = {c.r * shade, c.g * shade, c.b * shade};
    }
}

void drawStage(const LevelDef& level, const StageDef& stage, const std::vector<Vector2>& trees,
               const std::filesystem::path& file) {
  // Starts inside out so the first point sets both corners. The start is part of the extent, so
  // this works with an empty track too.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  std::vector<Vector2> extent = level.terrain.track;
  extent.push_back(stage.start);
  for (Vector2 p : extent) {
    lo = {std::min(lo.x, p.x - kMargin), std::min(lo.y, p.y - kMargin)};
    hi = {std::max(hi.x, p.x + kMargin), std::max(hi.y, p.y + kMargin)};
  }
  Picture pic(lo, hi);
  // Later layers paint over earlier ones, so the zones go on the ground first and the start mark
  // lands on top of the route and trees.
  drawGround(pic, level, stage);
  for (const ZoneDef& z : stage.cooling) zone(pic, z, {0.2f, 0.55f, 1}, 0.55f);
  for (const ZoneDef& z : stage.fail) zone(pic, z, {0.9f, 0.1f, 0.1f}, 0.6f);
  for (const ZoneDef& z : stage.finish) zone(pic, z, {1, 0.85f, 0.1f}, 0.7f);
  for (const auto& s : stage.scenes) {
    ZoneDef z = s.zone;
    zone(pic, z, {0.1f, 0.9f, 0.9f}, 0.5f);
    // Written as i + 1 < size because size() - 1 would wrap round on an empty path.
    for (size_t i = 0; i + 1 < s.path.size(); ++i) pic.line(s.path[i], s.path[i + 1], 1.2f, {0.1f, 0.9f, 0.9f});
  }
  for (const auto& d : stage.dialogue) zone(pic, d.zone, {0.9f, 0.2f, 0.9f}, 0.5f);
  for (Vector2 t : trees) pic.dot(t, 1.6f, {0.05f, 0.22f, 0.08f});
  for (size_t i = 0; i + 1 < stage.route.size(); ++i) pic.line(stage.route[i], stage.route[i + 1], 0.8f, {1, 1, 1});
  for (Vector2 p : stage.route) pic.dot(p, 1.6f, {1, 1, 1});
  for (const auto& t : stage.winchTrees) pic.dot(t.at, 3, {1, 0.5f, 0});
  pic.dot(stage.start, 3.5f, {1, 1, 1});
  pic.dot(stage.start, 2, {0, 0, 0});
  if (!pic.save(file)) std::fprintf(stderr, "level map: cannot write %s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string levelPath = argc > 1 ? argv[1] : "levels/level2";
  const std::filesystem::path out = argc > 2 ? argv[2] : "maps";
  std::filesystem::create_directories(out);
  th::World files;
  files.addSystem<th::Resources>(th::Resources::defaultRoot(), files.log());
  const LevelDef level = content::levels::loadLevel(files, levelPath, 0);
  if (level.stages.empty()) {
    std::fprintf(stderr, "level map: %s has no stages\n", levelPath.c_str());
    return 1;
  }
  const std::string base = std::filesystem::path(levelPath).filename().string();
  for (size_t i = 0; i < level.stages.size(); ++i) {
    // A world of its own per stage: the builder places the stage's forest, which is drawn too.
    th::World world;
    world.addSystem<th::Resources>(th::Resources::defaultRoot(), world.log());
    world.addSystem<th::Templates>(world);
    // The result keeps the stage list's indexes: stages[i] is read from it again for drawing.
    const LevelDef stageLevel = content::levels::stageLevel(world, level, i);
    content::levels::buildLevel(world, stageLevel);
    std::vector<Vector2> trees;
    // The forest exists only once buildLevel has run, so its trees are collected here; height is
    // dropped for the top-down view.
    for (th::GameObject* tree : world.findAllWithTag("Tree")) {
      const th::Vector3 p = tree->transform().position();
      trees.push_back({p.x, p.z});
    }
    char name[64];
    // Level levels/level2 gives names such as level2-stage00.png.
    std::snprintf(name, sizeof name, "%s-stage%02zu.png", base.c_str(), i);
    drawStage(stageLevel, stageLevel.stages[i], trees, out / name);
    std::printf("%s  %s: %zu route points, %zu trees\n", (out / name).c_str(), stageLevel.stages[i].root.c_str(),
                stageLevel.stages[i].route.size(), trees.size());
  }
  return 0;
}
