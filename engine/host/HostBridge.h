#pragma once
#include <array>
#include <concepts>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/host/Host.h"

namespace th {

/// Largest number of strings a host call carries.
inline constexpr std::size_t kMaxHostArgs = 3;

/// The game's one road to its host: calls go out by method name, replies come back as named
/// messages to named scene objects, delivered on the main loop at the end of the frame.
///
/// Replies are delivered one at a time in arrival order by sending `operation` with the text to
/// the object found by name. A reply posted while replies are being delivered waits for the
/// next frame, so a reply handler that calls the host again never sees its answer re-entrantly.
/// Add the bridge after the scene manager: a scene change comes before the replies.
class HostBridge final : public System, public HostReplySink {
public:
  /// Takes `host`; with none, every call reports its method missing.
  explicit HostBridge(std::unique_ptr<Host> host);
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;
  ~HostBridge() override;

  /// Calls host method `method` with 0 to 3 strings; throws HostMethodMissing when it has none.
  template <class... Args>
    requires(sizeof...(Args) <= kMaxHostArgs && (std::convertible_to<const Args&, std::string_view> && ...))
  void call(std::string_view method, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> strings{std::string(std::string_view(args))...};
    call(method, std::span<const std::string>(strings));
  }
  /// The same with the strings in a list (at most 3).
  void call(std::string_view method, std::span<const std::string> args);

  /// The host held; null when the bridge was made without one.
  Host* host() const { return host_.get(); }

  /// Queues a reply for the end of the frame; safe to call from any thread.
  void postReply(std::string objectName, std::string operation, std::string text) override;
  /// Replies waiting for delivery.
  std::size_t pendingReplies() const;

  /// Delivers the replies queued before this call; the world calls this in frame step 5.
  void endOfFrame(World& world) override;

private:
  struct Reply {
    std::string objectName;
    std::string operation;
    std::string text;
  };
  void deliver(World& world, const Reply& reply);

  std::unique_ptr<Host> host_;
  mutable std::mutex repliesMutex_;
  std::vector<Reply> replies_;
};

}  // namespace th
