#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/host/Host.h"

namespace th {

/// One call a host received: the method and its strings, in order.
struct HostCall {
  std::string method;
  std::vector<std::string> args;

  bool operator==(const HostCall&) const = default;
};

/// The tests' host: records every call it answers, in order, lacks the methods it is told to
/// lack, and replies when the test says so (at once, or automatically when a method is called).
class RecordingHost final : public Host {
public:
  /// Answers the strings of a call; a responder usually posts a reply.
  using Responder = std::function<void(RecordingHost& host, std::span<const std::string> args)>;

  /// Records the call and runs its responder; throws HostMethodMissing for a lacked method
  /// (that call is not recorded: the host never received it).
  void call(std::string_view method, std::span<const std::string> args) override;

  /// From now on `method` is missing.
  void lackMethod(std::string_view method);
  /// `method` is present again.
  void provideMethod(std::string_view method);
  /// Every method is missing (a build without a publisher host) until provideAll().
  void lackAll() { lacksAll_ = true; }
  void provideAll();

  /// Runs `responder` after each call of `method` is recorded.
  void respond(std::string_view method, Responder responder);
  /// Posts a reply as the real host would; it is delivered at the end of the frame.
  void sendReply(std::string objectName, std::string operation, std::string text) {
    reply(std::move(objectName), std::move(operation), std::move(text));
  }

  /// Every received call, oldest first.
  const std::vector<HostCall>& calls() const { return calls_; }
  /// Received calls of `method`.
  std::vector<HostCall> callsTo(std::string_view method) const;
  /// Number of received calls of `method`.
  int count(std::string_view method) const;
  void clearCalls() { calls_.clear(); }

private:
  std::vector<HostCall> calls_;
  std::unordered_set<std::string> lacked_;
  bool lacksAll_ = false;
  std::unordered_map<std::string, Responder> responders_;
};

}  // namespace th
