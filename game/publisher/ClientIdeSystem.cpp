/*
 * Turns every Control form into one of four sends, chosen by the type of completion passed: video,
 * text, path list or channel; forms without a completion take the video send. Each send finds the
 * world's live ClientIdeMessage, logs a coloured line, hands over the completion where one
 * applies, and then calls the host through ClientCell. The completion is handed over before the
 * host call, so an answer that arrives during that call already finds it. Nothing is stored here:
 * a waiting completion belongs to the receiver.
 */
#include "game/publisher/ClientIdeSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeMessage.h"

namespace game {

namespace {

constexpr std::string_view kTestPrefix = "Test";
constexpr std::string_view kBlueLine = "<color=#005aff> ============== Cell: ";
constexpr std::string_view kYellowLine = "<color=#fbff00> ============== Cell: ";
constexpr std::string_view kLineMiddle = " , parame: ";
constexpr std::string_view kLineEnd = " ============ </color>";
// Fills the parameter place in the log line of a text request; the host itself is sent an empty
// string.
constexpr std::string_view kPolicyParameter = "隐私政策内容";

// Name "A" with parameter "7" gives "Cell: A , parame: 7" between the colour's opening and closing
// parts.
std::string cellLine(std::string_view colour, std::string_view name, std::string_view parameter) {
  return std::string(colour) + std::string(name) + std::string(kLineMiddle) + std::string(parameter) +
         std::string(kLineEnd);
}

// Returns an owned string because the prefixed name exists nowhere else. Callers pass the
// temporary straight on as a view, which stays valid until that call returns; storing the view
// instead would leave it dangling.
std::string withForm(std::string_view name, CallForm form) {
  return form == CallForm::Test ? std::string(kTestPrefix) + std::string(name) : std::string(name);
}

// Throws before anything is logged, registered or sent, so a world without a receiver is left with
// no half-made request.
ClientIdeMessage& receiver(th::World& world, std::string_view name) {
  ClientIdeMessage* live = th::instanceOf<ClientIdeMessage>(world);
  if (!live) throw std::runtime_error("ClientIdeSystem: no ClientIdeMessage receiver for " + std::string(name));
  return *live;
}

}  // namespace

// The empty completion still takes the video send: for a video name it replaces the one that was
// waiting, for other names it is ignored.
void ClientIdeSystem::Control(th::World& world, std::string_view name) { Control(world, name, "", VideoCompletion{}); }

void ClientIdeSystem::Control(th::World& world, std::string_view name, std::string_view parameter) {
  Control(world, name, parameter, VideoCompletion{});
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, int index) {
  Control(world, name, std::to_string(index));
}

// The prefix is applied here and the result goes on as a plain name, so the forms further down
// know nothing of CallForm.
void ClientIdeSystem::Control(th::World& world, std::string_view name, CallForm form) {
  Control(world, withForm(name, form));
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, std::string_view parameter, CallForm form) {
  Control(world, withForm(name, form), parameter);
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, std::string_view parameter,
                              VideoCompletion completion) {
  IS_VANTA_CLIENT(world, name, parameter, std::move(completion));
}

// Calls the send directly with the finished name; the prefix must be in place by then, because the
// send compares the name with both video names.
void ClientIdeSystem::Control(th::World& world, std::string_view name, std::string_view parameter, CallForm form,
                              VideoCompletion completion) {
  IS_VANTA_CLIENT(world, withForm(name, form), parameter, std::move(completion));
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, TextCompletion completion) {
  Is_VANTA_RPK_YSVAL(world, name, std::move(completion));
}

// A path-list request made this way has no parameter, so the host gets an empty string.
void ClientIdeSystem::Control(th::World& world, std::string_view name, PathListCompletion completion) {
  IS_VANTA_AB_PATH(world, name, "", std::move(completion));
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, ChannelCompletion completion) {
  IS_VANTA_CLIENT_CHANNEL(world, name, "", std::move(completion));
}

void ClientIdeSystem::Control(th::World& world, std::string_view name, std::string_view parameter,
                              ChannelCompletion completion) {
  IS_VANTA_CLIENT_CHANNEL(world, name, parameter, std::move(completion));
}

void ClientIdeSystem::IS_VANTA_CLIENT(th::World& world, std::string_view name, std::string_view parameter,
                                      VideoCompletion completion) {
  ClientIdeMessage& live = receiver(world, name);
  world.log().debug(cellLine(kBlueLine, name, parameter));
  // Only a video request may touch the video completion. Without this test, an unrelated command
  // sent while a video is playing would overwrite the completion that waits for its answer. Any
  // test prefix is already part of the name here, hence the two comparisons.
  if (name == ClientIde::Video || name == ClientIde::TestVideo) live.setVideoCompletion(std::move(completion));
  ClientCell(world, name, parameter);
}

// Serves requests answered with text. The logged parameter is a fixed label and differs from what
// is sent.
void ClientIdeSystem::Is_VANTA_RPK_YSVAL(th::World& world, std::string_view name, TextCompletion completion) {
  ClientIdeMessage& live = receiver(world, name);
  world.log().debug(cellLine(kYellowLine, name, kPolicyParameter));
  live.setTextCompletion(std::move(completion));
  ClientCell(world, name, "");
}

void ClientIdeSystem::IS_VANTA_AB_PATH(th::World& world, std::string_view name, std::string_view parameter,
                                       PathListCompletion completion) {
  ClientIdeMessage& live = receiver(world, name);
  world.log().debug(cellLine(kYellowLine, name, parameter));
  live.setPathListCompletion(std::move(completion));
  ClientCell(world, name, parameter);
}

void ClientIdeSystem::IS_VANTA_CLIENT_CHANNEL(th::World& world, std::string_view name, std::string_view parameter,
                                              ChannelCompletion completion) {
  ClientIdeMessage& live = receiver(world, name);
  world.log().debug(cellLine(kYellowLine, name, parameter));
  live.queueChannelCompletion(std::move(completion));
  ClientCell(world, name, parameter);
}

// A world without a host bridge raises the same exception as a host that lacks the method, so
// callers have one failure type to handle for both cases.
void ClientIdeSystem::ClientCell(th::World& world, std::string_view name, std::string_view parameter) {
  auto* bridge = world.findSystem<th::HostBridge>();
  if (!bridge) throw th::HostMethodMissing(std::string(name));
  bridge->call(name, parameter);
}

}  // namespace game
