/*
 * Passes a host's answers to its connected sink and builds the missing-method error.
 */
#include "engine/host/Host.h"

namespace th {

// The base is initialized first, so the message is built before the name is moved.
HostMethodMissing::HostMethodMissing(std::string method)
    : std::runtime_error("host method missing: " + method), method_(std::move(method)) {}

void Host::reply(std::string objectName, std::string operation, std::string text) {
  if (sink_) sink_->postReply(std::move(objectName), std::move(operation), std::move(text));
}

}  // namespace th
