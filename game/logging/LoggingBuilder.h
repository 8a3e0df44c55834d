#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Slider.h"

namespace th {
class GameObject;
class World;
}  // namespace th

namespace game {

class Hooker;

/// What a stage's logging tools are made of; the templates and clips are scene values.
struct LoggingToolsDef {
  /// The physics tree: a root whose first child carries the trunk's rigid body.
  th::Template rigidTree;
  /// The tree marker: a UI button with a Targetter whose click calls Targetter::Connect.
  th::Template marker;
  /// The winch's power slider on the screen.
  th::Ref<th::Slider> power;
  /// Strength factor of the winch's pull.
  float force = 1;
  th::AudioClipPtr motorSound;
  th::AudioClipPtr searchClick;
};

/// Puts the winch (with its cable), the tree replacer and the tree search on the UI root, and the
/// markers' container "TreePoints" under it. Call inside the scene's creation batch; the truck's
/// winch anchor is the object tagged "HookPoint".
Hooker& buildLoggingTools(th::World& world, th::GameObject& canvas, const LoggingToolsDef& def);

}  // namespace game
