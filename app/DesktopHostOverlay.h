#pragma once

namespace th {
class DesktopHost;
class Input;
class OverlayPainter;
}  // namespace th

namespace app {

/// Draws what the desktop host shows in place of a phone publisher: the rewarded video as a
/// countdown with a close button, the privacy policy, and alert toasts. A press on a close
/// button (or Escape for the policy) closes what it sits on.
class DesktopHostOverlay {
public:
  DesktopHostOverlay(th::DesktopHost& host, th::Input& input) : host_(host), input_(input) {}
  void draw(th::OverlayPainter& painter);

private:
  void drawVideo(th::OverlayPainter& painter);
  void drawToasts(th::OverlayPainter& painter);
  void drawPolicy(th::OverlayPainter& painter);

  th::DesktopHost& host_;
  th::Input& input_;
};

}  // namespace app
