#pragma once

namespace th {
class DesktopHost;
class Input;
class OverlayPainter;
}  // namespace th

namespace app {

/// Draws what the desktop host shows in place of a phone publisher: the rewarded video as a
/// countdown with a close button, and alert toasts. A press on the close button closes the video.
class DesktopHostOverlay {
public:
  DesktopHostOverlay(th::DesktopHost& host, th::Input& input) : host_(host), input_(input) {}
  void draw(th::OverlayPainter& painter);

private:
  void drawVideo(th::OverlayPainter& painter);
  void drawToasts(th::OverlayPainter& painter);

  th::DesktopHost& host_;
  th::Input& input_;
};

}  // namespace app
