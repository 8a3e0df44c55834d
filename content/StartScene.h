#pragma once

namespace th {
class World;
}

namespace content {

/// Build position 0: the consent canvas, which hands over to the launch loader on its first
/// frame, and the publisher objects that then live for the whole run, one of each:
/// "QV_ADManager", the host receiver "ClientIdeMessage" (which also opens the lucky-bag scenes the
/// host pushes), "QV_Canvas", "QV_BGM Manager" and "QV_PausePanelManager".
void buildStartScene(th::World& world);

}  // namespace content
