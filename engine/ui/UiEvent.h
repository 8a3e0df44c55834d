#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace th {

/// A widget's listener list (click, value changed). Listeners are copied with their component when
/// a hierarchy is copied, so they should capture `Ref` handles, never raw pointers.
template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  /// Adds `listener` after the existing ones; the id removes it again.
  ListenerId addListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  /// Calls every listener in order; listeners added or removed meanwhile take effect next time.
  void invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.listener) e.listener(args...);
  }

private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace th
