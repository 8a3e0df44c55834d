#include "app/DesktopHostOverlay.h"

#include <cmath>
#include <string>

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
constexpr th::Color kCloseColour{0.85f, 0.25f, 0.2f, 1};
}  // namespace

void DesktopHostOverlay::draw(th::OverlayPainter& painter) {
  if (host_.videoShowing()) drawVideo(painter);
  drawToasts(painter);
}

void DesktopHostOverlay::drawVideo(th::OverlayPainter& painter) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  const float closeX = w - kMargin - kCloseSize, closeY = h - kMargin - kCloseSize;
  for (const th::PointerEvent& e : input_.pointerEvents()) {
    if (e.phase == th::PointerPhase::Down && th::overlayHit(e.position, closeX, closeY, kCloseSize, kCloseSize)) {
      host_.closeVideo();
      return;
    }
  }
  painter.quad(0, 0, w, h, kShade);
  const std::string title = "Rewarded video";
  painter.text(title, (w - painter.measure(title, kTitleSize)) / 2, h / 2 + kTitleSize, kTitleSize, th::Color::white());
  const std::string left = "Reward in " + std::to_string(static_cast<int>(std::ceil(host_.videoRemaining()))) + " s";
  painter.text(left, (w - painter.measure(left, kTextSize)) / 2, h / 2 - kTextSize, kTextSize, th::Color::white());
  painter.quad(closeX, closeY, kCloseSize, kCloseSize, kCloseColour);
  const std::string cross = "X";
  painter.text(cross, closeX + (kCloseSize - painter.measure(cross, kTitleSize)) / 2, closeY + kCloseSize * 0.3f,
               kTitleSize, th::Color::white());
}

void DesktopHostOverlay::drawToasts(th::OverlayPainter& painter) {
  const float w = static_cast<float>(painter.width());
  float y = kMargin * 3;
  for (const auto& toast : host_.toasts()) {
    const float width = painter.measure(toast.text, kTextSize, th::FontFace::Cjk) + 2 * kToastPadding;
    const float height = painter.lineHeight(kTextSize) + kToastPadding;
    painter.quad((w - width) / 2, y, width, height, kPanel);
    painter.text(toast.text, (w - width) / 2 + kToastPadding, y + kToastPadding * 0.9f, kTextSize, th::Color::white(),
                 th::FontFace::Cjk);
    y += height + kMargin / 2;
  }
}

}  // namespace app
