#pragma once
#include "engine/core/Component.h"

namespace content {

/// The start scene's hand-over to the launch loader on its first frame (the consent and
/// first-scene canvas come with the publisher's start-up).
class OpenLaunchLoader : public th::Behaviour<OpenLaunchLoader> {
public:
  void start() override;
};

/// Builds the publisher objects that live for the whole run, and the hand-over.
void buildStartScene(th::World& world);

}  // namespace content
