#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace th {

class Log;

/// The game's static events (a panel-close broadcast, music on and off) as named subscriber
/// lists owned by the world. A subscription ends when its owner is destroyed.
class Events {
public:
  using Handler = std::function<void(const MessageArg&)>;
  using SubscriptionId = unsigned long long;

  explicit Events(Log& log) : log_(log) {}

  /// Subscribes `handler` to `event` for as long as `owner` lives.
  SubscriptionId subscribe(std::string_view event, const Object& owner, Handler handler);
  void unsubscribe(SubscriptionId id);
  /// Calls every live subscriber in subscription order; an escaping exception is logged.
  void raise(std::string_view event, const MessageArg& arg = {});
  /// Live subscribers of `event`.
  size_t count(std::string_view event) const;

private:
  struct Subscriber {
    SubscriptionId id;
    std::weak_ptr<Liveness> owner;
    Handler handler;
  };
  Log& log_;
  SubscriptionId nextId_ = 1;
  std::unordered_map<std::string, std::vector<Subscriber>> events_;
};

}  // namespace th
