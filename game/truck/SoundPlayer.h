#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace th {
class AudioSource;
}

namespace game {

class TRK_CarControllerV3;

/// The impact sound player on "Audier": one-shots of wood or stone knocks on its own source.
/// On its first frame it mutes the scene's sources when sound effects are off, then rides along
/// with the truck.
class SoundPlayer : public th::Behaviour<SoundPlayer> {
public:
  static constexpr int kWood = 2;
  static constexpr int kStone = 1;

  /// Sound resource paths ("Sounds/Wood").
  std::vector<std::string> Woods;
  std::vector<std::string> Stones;

  /// A random clip of Woods when x = 2, of Stones for any other x.
  void PlaySound(int x);

  void start() override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

private:
  th::AudioSource& source();
};

/// A cooling zone: while the truck stands inside, its heat falls by 20 per second down to 40.
class EngineCooler : public th::Behaviour<EngineCooler> {
public:
  static constexpr float kCoolingPerSecond = 20;
  static constexpr float kFloor = 40;

  /// The controller of the truck inside.
  th::Ref<TRK_CarControllerV3> mc;
  /// True while the truck is inside.
  bool once = false;

  void update() override;
  void onTriggerEnter(th::Collider& other) override;
  void onTriggerExit(th::Collider& other) override;
};

}  // namespace game
