/*
 * Paints the host's panels and works their close buttons in the same pass. Each draw asks the host
 * what is showing and goes through policy, video and toasts in that order, so the later ones land
 * on top. A panel looks for a press on its button before it paints anything, and so disappears in
 * the very frame it is closed. Coordinates grow upwards from the bottom, which is why text moves
 * down by subtracting from y.
 */
#include "app/DesktopHostOverlay.h"

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlRenderer.h"

namespace app {

namespace {
constexpr int kTitleSize = 34;
constexpr int kTextSize = 22;
constexpr float kCloseSize = 56;
constexpr float kMargin = 24;
constexpr float kToastPadding = 14;
constexpr th::Color kShade{0, 0, 0, 0.82f};
constexpr th::Color kPanel{0.16f, 0.18f, 0.2f, 0.92f};
constexpr th::Color kCloseColour{0.68f, 0.18f, 0.14f, 1};

// Bytes in a UTF-8 character, told from its first byte: 0x41 gives 1, 0xE4 gives 3. The caller has
// to stand on a first byte, so wrapLines steps by whole characters.
size_t utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

/// The text's lines broken to fit `width`: at spaces where there are any, else between characters
/// (Chinese has no spaces).
std::vector<std::string> wrapLines(th::OverlayPainter& painter, const std::string& text, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test is <= so that an empty text, or one ending in a line break, still gives its last
  // empty line: "a\n" becomes "a" and "".
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string rest = text.substr(start, end - start);
    while (painter.measure(rest, kTextSize, th::FontFace::Cjk) > width) {
      size_t cut = 0, lastSpace = 0;
      // Looks for the longest start of the line that fits. The text before character i is
      // measured, so cut is where a character begins and everything ahead of it fits. With room
      // for four equal characters, "ab cd" ends with cut 4 and lastSpace 2, and breaks into "ab"
      // and "cd"; "abcdef" has no space and breaks into "abcd" and "ef".
      for (size_t i = 0; i < rest.size(); i += utf8Length(static_cast<unsigned char>(rest[i]))) {
        if (painter.measure(rest.substr(0, i), kTextSize, th::FontFace::Cjk) > width) break;
        cut = i;
        if (rest[i] == ' ') lastSpace = i;
      }
      // A space at position 0 does not count, as breaking there would add an empty line. At least
      // one byte is taken even when nothing fits, so the rest gets shorter on each pass and the
      // loop ends.
      const size_t at = lastSpace > 0 ? lastSpace : std::max<size_t>(cut, 1);
      lines.push_back(rest.substr(0, at));
      // The space broken at is dropped, or the next line would start with it. When at equals the
      // length, rest[at] is the terminating zero, which std::string allows to be read.
      rest = rest.substr(rest[at] == ' ' ? at + 1 : at);
    }
    lines.push_back(rest);
    // Steps over the line break; after the last line this passes text.size() and ends the loop.
    start = end + 1;
  }
  return lines;
}
}  // namespace

void DesktopHostOverlay::draw(th::OverlayPainter& painter) {
  if (host_.policyShowing()) drawPolicy(painter);
  if (host_.videoShowing()) drawVideo(painter);
  drawToasts(painter);
}

void DesktopHostOverlay::drawVideo(th::OverlayPainter& painter) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  const float closeX = w - kMargin - kCloseSize, closeY = h - kMargin - kCloseSize;
  for (const th::PointerEvent& e : input_.pointerEvents()) {
    // The button answers to the press going down, not to its release or to a pointer already held.
    if (e.phase == th::PointerPhase::Down && th::overlayHit(e.position, closeX, closeY, kCloseSize, kCloseSize)) {
      host_.closeVideo();
      return;
    }
  }
  painter.quad(0, 0, w, h, kShade);
  const std::string title = "Rewarded video";
  painter.text(title, (w - painter.measure(title, kTitleSize)) / 2, h / 2 + kTitleSize, kTitleSize, th::Color::white());
  // Rounded up, so 4.2 s left reads as 5 and 0 is not shown while some time remains.
  const std::string left = "Reward in " + std::to_string(static_cast<int>(std::ceil(host_.videoRemaining()))) + " s";
  painter.text(left, (w - painter.measure(left, kTextSize)) / 2, h / 2 - kTextSize, kTextSize, th::Color::white());
  painter.quad(closeX, closeY, kCloseSize, kCloseSize, kCloseColour);
  const std::string cross = "X";
  painter.text(cross, closeX + (kCloseSize - painter.measure(cross, kTitleSize)) / 2, closeY + kCloseSize * 0.3f,
               kTitleSize, th::Color::white());
}

void DesktopHostOverlay::drawPolicy(th::OverlayPainter& painter) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  // The panel takes 80% of each side and is centred: in a width of 1000 it is 800 wide and starts
  // at 100.
  const float panelW = w * 0.8f, panelH = h * 0.8f, panelX = (w - panelW) / 2, panelY = (h - panelH) / 2;
  const float closeX = panelX + panelW - kMargin - kCloseSize, closeY = panelY + panelH - kMargin - kCloseSize;
  bool close = input_.backPressed();
  for (const th::PointerEvent& e : input_.pointerEvents())
    close = close ||
            (e.phase == th::PointerPhase::Down && th::overlayHit(e.position, closeX, closeY, kCloseSize, kCloseSize));
  if (close) {
    host_.closePolicy();
    return;
  }
  painter.quad(0, 0, w, h, kShade);
  painter.quad(panelX, panelY, panelW, panelH, kPanel);
  float y = panelY + panelH - kMargin - kTitleSize;
  painter.text("Privacy policy", panelX + kMargin, y, kTitleSize, th::Color::white());
  y -= kTitleSize;
  // Broken anew on each draw, so the lines follow a change of the window's size. The width leaves
  // a margin on both sides.
  for (const std::string& line : wrapLines(painter, host_.policyText(), panelW - 2 * kMargin)) {
    // Lines that would start below the bottom margin are left out, which keeps a long text inside
    // the panel.
    if (y < panelY + kMargin) break;
    painter.text(line, panelX + kMargin, y, kTextSize, th::Color::white(), th::FontFace::Cjk);
    y -= painter.lineHeight(kTextSize);
  }
  painter.quad(closeX, closeY, kCloseSize, kCloseSize, kCloseColour);
  const std::string cross = "X";
  painter.text(cross, closeX + (kCloseSize - painter.measure(cross, kTitleSize)) / 2, closeY + kCloseSize * 0.3f,
               kTitleSize, th::Color::white());
}

void DesktopHostOverlay::drawToasts(th::OverlayPainter& painter) {
  const float w = static_cast<float>(painter.width());
  // Toasts stack upwards from 72. With a line height of 28 each box is 42 high, so the second
  // starts at 72 + 42 + 12 = 126.
  float y = kMargin * 3;
  for (const auto& toast : host_.toasts()) {
    // Measured in the same face and size as the text is drawn in, or the box would not fit it.
    const float width = painter.measure(toast.text, kTextSize, th::FontFace::Cjk) + 2 * kToastPadding;
    const float height = painter.lineHeight(kTextSize) + kToastPadding;
    painter.quad((w - width) / 2, y, width, height, kPanel);
    painter.text(toast.text, (w - width) / 2 + kToastPadding, y + kToastPadding * 0.9f, kTextSize, th::Color::white(),
                 th::FontFace::Cjk);
    y += height + kMargin / 2;
  }
}

}  // namespace app
