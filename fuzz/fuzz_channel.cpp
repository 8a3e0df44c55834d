// The host receiver: any host message with any text, the channel reply above all. The first
// byte picks the message, the rest is its text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectBox.h"
#include "fuzz/FuzzLog.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/publisher/services/AdaptScreen.h"

namespace {

constexpr const char* kReceiver = "ClientIdeMessage";
constexpr const char* kMessages[] = {"callMsg",     "callFail",         "callChannel",        "callYSVal",
                                     "callAbPath",  "abMask",           "callAcceptOperate",  "callNaviteData",
                                     "hideNavite",  "callIconNaviteData", "IconSetActive",    "hideIconNavite"};
constexpr std::size_t kMessageCount = sizeof(kMessages) / sizeof(kMessages[0]);

// The world shared by all runs: a message receiver, a recording host and a form box stretched over
// a canvas, whose offsets show the inset applied.
struct Rig {
  Rig() {
    world.log().setSink([](const th::LogLine&) {});
    auto recording = std::make_unique<th::RecordingHost>();
    // The plain pointer is taken before ownership moves into the bridge; afterwards the unique_ptr
    // is empty.
    host = recording.get();
    world.addSystem<th::HostBridge>(std::move(recording));
    world.createObject(kReceiver).addComponent<game::ClientIdeMessage>();
    th::GameObject& canvas = world.createObject("Canvas");
    screen = canvas.addComponent<th::Canvas>().screen();
    canvas.addComponent<th::RectBox>();
    th::GameObject& form = world.createObject("Form");
    form.transform().setParent(&canvas.transform());
    box = &form.addComponent<th::RectBox>();
    box->setAnchors({0, 0}, {1, 1});
    world.step(1.0f / 60.0f);
  }
  th::World world;
  th::RecordingHost* host = nullptr;
  th::RectBox* box = nullptr;
  th::ScreenInfo screen;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once and kept for the whole process, so whatever a run leaves in the world is still
  // there for the next one.
  static Rig rig;
  if (size == 0) return 0;
  const std::string message = kMessages[data[0] % kMessageCount];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  rig.world.log().clear();
  rig.host->clearCalls();

  bool answered = false;
  // The quotient of the same byte picks the orientation: with 12 messages, byte 2 is callChannel
  // in landscape and byte 14 is callChannel in portrait.
  bool portrait = (data[0] / kMessageCount) % 2 == 1;
  // The callback holds references to this call's locals, so it must not stay waiting after the
  // function returns. The request goes out before the reply so that the reply has something to
  // answer.
  game::ClientIdeSystem::Control(rig.world, "onChannelInfo", game::ChannelCompletion([&](const game::ChannelObj& c) {
                                   answered = true;
                                   game::applySafeInset(*rig.box, portrait, c.safeSize);
                                 }));
  rig.host->sendReply(kReceiver, message, text);
  rig.world.step(1.0f / 60.0f);
  // Any message other than callChannel is followed by an empty channel reply, even if the request
  // was already answered.
  if (message != "callChannel" || !answered) {
    // Whatever was left waiting is answered now, so requests never pile up between runs.
    rig.host->sendReply(kReceiver, "callChannel", "");
    rig.world.step(1.0f / 60.0f);
  }
  if (answered) {
    // The inset stays inside the screen and leaves the form a size of at least zero.
    const float width = static_cast<float>(rig.screen.width), height = static_cast<float>(rig.screen.height);
    const th::Vector2 lo = rig.box->offsetMin(), hi = rig.box->offsetMax();
    fuzz::require(std::isfinite(lo.x) && std::isfinite(hi.x) && std::isfinite(lo.y) && std::isfinite(hi.y));
    // offsetMax.x is negative for an inset from the right, hence the sign change. Each side may
    // take at most half the width, so on a 1000 wide screen the two insets together never exceed
    // 1000.
    fuzz::require(lo.x >= 0 && lo.x <= width / 2 && -hi.x >= 0 && -hi.x <= width / 2);
    fuzz::require(hi.y >= 0 && hi.y <= height);
  }
  return 0;
}
