#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

/// Raised by a host that has no method of the name called; the game's guarded calls catch it.
class HostMethodMissing : public std::runtime_error {
public:
  explicit HostMethodMissing(std::string method);
  /// The name that was called.
  const std::string& method() const { return method_; }

private:
  std::string method_;
};

/// Where a host posts its answers: a named operation with one text for a named scene object.
/// Safe to call from any thread.
class HostReplySink {
public:
  virtual ~HostReplySink() = default;
  virtual void postReply(std::string objectName, std::string operation, std::string text) = 0;
};

/// The application around the game: a publisher's activity on a phone, a desktop stand-in, or
/// the recording host of the tests. Calls are fire-and-forget; answers come back later as replies.
class Host {
public:
  virtual ~Host() = default;

  /// Runs host method `method` with 0 to 3 strings; throws HostMethodMissing when there is none.
  virtual void call(std::string_view method, std::span<const std::string> args) = 0;

  /// The bridge hands over its reply queue when it takes the host.
  void connect(HostReplySink& sink) { sink_ = &sink; }

protected:
  /// Posts an answer; dropped when no bridge holds this host (nobody could deliver it).
  void reply(std::string objectName, std::string operation, std::string text);

private:
  HostReplySink* sink_ = nullptr;
};

}  // namespace th
