/*
 * Keeps handlers in a list per event name and calls them when that event is raised. Each entry
 * watches its owner through a weak pointer, so a dead owner is skipped without unsubscribing, and
 * raise() then clears such entries from its list.
 */
#include "engine/core/Events.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace th {

Events::SubscriptionId Events::subscribe(std::string_view event, const Object& owner, Handler handler) {
  SubscriptionId id = nextId_++;
  events_[std::string(event)].push_back({id, owner.liveness(), std::move(handler)});
  return id;
}

void Events::unsubscribe(SubscriptionId id) {
  // Ids come from one counter for all events, so the id alone finds the entry.
  for (auto& [name, subscribers] : events_) {
    std::erase_if(subscribers, [id](const Subscriber& s) { return s.id == id; });
  }
}

void Events::raise(std::string_view event, const MessageArg& arg) {
  auto it = events_.find(std::string(event));
  if (it == events_.end()) return;
  // Copy first: a handler may subscribe or unsubscribe while we call.
  std::vector<Subscriber> subscribers = it->second;
  for (const auto& s : subscribers) {
    auto owner = s.owner.lock();
    // Checked just before each call, since an earlier handler may have destroyed this owner.
    if (!owner || !owner->alive) continue;
    try {
      s.handler(arg);
    } catch (const std::exception& e) {
      log_.error("Exception in event \"" + std::string(event) + "\" handler: " + e.what());
    }
  }
  // Looked up again because a handler that subscribes to a new event can rehash the map and
  // invalidate the iterator.
  auto& live = events_[std::string(event)];
  std::erase_if(live, [](const Subscriber& s) {
    auto owner = s.owner.lock();
    return !owner || !owner->alive;
  });
}

size_t Events::count(std::string_view event) const {
  auto it = events_.find(std::string(event));
  if (it == events_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const Subscriber& s) {
    auto owner = s.owner.lock();
    return owner && owner->alive;
  }));
}

}  // namespace th
