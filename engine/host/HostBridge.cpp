/*
 * Carries calls straight to the host and holds its replies in a mutex-guarded queue until the end
 * of the frame. The constructor connects the bridge as the host's sink, so replies from any thread
 * land in postReply(), while delivery runs on the thread that calls endOfFrame().
 */
#include "engine/host/HostBridge.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace th {

HostBridge::HostBridge(std::unique_ptr<Host> host) : host_(std::move(host)) {
  if (host_) host_->connect(*this);
}

HostBridge::~HostBridge() = default;

void HostBridge::call(std::string_view method, std::span<const std::string> args) {
  assert(args.size() <= kMaxHostArgs && "a host call carries at most three strings");
  if (!host_) throw HostMethodMissing(std::string(method));
  host_->call(method, args);
}

void HostBridge::postReply(std::string objectName, std::string operation, std::string text) {
  std::lock_guard lock(repliesMutex_);
  replies_.push_back({std::move(objectName), std::move(operation), std::move(text)});
}

std::size_t HostBridge::pendingReplies() const {
  std::lock_guard lock(repliesMutex_);
  return replies_.size();
}

void HostBridge::endOfFrame(World& world) {
  // Swapping the queue out keeps the lock short. Handlers run without it, so one that calls the
  // host and triggers postReply() does not deadlock on the mutex.
  std::vector<Reply> due;
  {
    std::lock_guard lock(repliesMutex_);
    due.swap(replies_);
  }
  for (const Reply& reply : due) deliver(world, reply);
}

void HostBridge::deliver(World& world, const Reply& reply) {
  const std::string what = "HostBridge: reply " + reply.operation + "(\"" + reply.text + "\") for object \"" +
                           reply.objectName + "\"";
  // The target is looked up for each reply, because an earlier handler may have changed the scene.
  GameObject* target = world.find(reply.objectName);
  if (!target) {
    world.log().error(what + ": no active object of that name");
    return;
  }
  // sendMessage logs a receiver's exception itself, so the replies behind it still arrive.
  if (!target->sendMessage(reply.operation, reply.text))
    world.log().error(what + ": no component answers " + reply.operation);
}

}  // namespace th
