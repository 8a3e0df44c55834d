#pragma once
#include <filesystem>
#include <string>

#include "engine/vehicle/InputRecording.h"

namespace th {
class World;
}

namespace app {

/// "stage finished", "stage failed" or "no result yet", from the level scene showing.
std::string stageOutcome(th::World& world);
/// The truck's pose written exactly (shortest text that reads back to the same bits).
std::string truckPose(th::World& world);

/// From the next level scene on, the player's inputs go to `file` (see th::InputRecorder).
void startRecording(th::World& world, const std::filesystem::path& file);
/// Opens the recorded level at its stage and plays `recording` into it.
th::InputRecorder& startReplay(th::World& world, th::InputRecording recording);
/// Game seconds a replay runs on after its last step for the stage to end.
inline constexpr double kReplaySettle = 5;
/// Steps the world at `fps` until the replay has played, and a little longer for its result;
/// prints the outcome and the truck's pose. Returns 0.
int runHeadlessReplay(th::World& world, th::InputRecorder& replay, int fps);

}  // namespace app
