/*
 * Stands in for a real host by logging calls in order and running a scripted responder for the
 * method, if one is set. Responders receive the host itself, so they can answer through
 * sendReply().
 */
#include "engine/host/RecordingHost.h"

#include <algorithm>
#include <iterator>

namespace th {

void RecordingHost::call(std::string_view method, std::span<const std::string> args) {
  std::string name(method);
  // The check comes before recording, so calls() holds only calls that were accepted.
  if (lacksAll_ || lacked_.contains(name)) throw HostMethodMissing(name);
  // The strings are copied, since the span is only borrowed from the caller.
  calls_.push_back({name, {args.begin(), args.end()}});
  if (auto it = responders_.find(name); it != responders_.end()) {
    // A responder may replace itself; run a copy so the running one stays alive.
    Responder responder = it->second;
    responder(*this, args);
  }
}

void RecordingHost::lackMethod(std::string_view method) { lacked_.insert(std::string(method)); }

void RecordingHost::provideMethod(std::string_view method) { lacked_.erase(std::string(method)); }

// Clears both the global switch and the single names; provideMethod() alone cannot undo lackAll().
void RecordingHost::provideAll() {
  lacksAll_ = false;
  lacked_.clear();
}

// A later responder for the same method replaces the earlier one.
void RecordingHost::respond(std::string_view method, Responder responder) {
  responders_[std::string(method)] = std::move(responder);
}

std::vector<HostCall> RecordingHost::callsTo(std::string_view method) const {
  std::vector<HostCall> found;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
               [method](const HostCall& c) { return c.method == method; });
  return found;
}

int RecordingHost::count(std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [method](const HostCall& c) { return c.method == method; }));
}

}  // namespace th
