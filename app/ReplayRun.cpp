/*
 * Records the inputs of a level, plays them back, and describes the end in text that can be
 * compared between runs. startReplay puts the stage and level in place and hands back the
 * recorder, which runHeadlessReplay then follows step by step until it is done. stageOutcome and
 * truckPose supply the words of the final line, and the window loop uses them for its own replays.
 */
#include "app/ReplayRun.h"

#include <charconv>
#include <cstdio>

#include "app/Version.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"

namespace app {

namespace {

bool showing(const th::Ref<th::GameObject>& object) { return object && object->activeInHierarchy(); }

std::string exact(float v) {
  // std::to_chars writes no terminating zero, so the string is built from the start and end
  // pointers.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

}  // namespace

// The passed screen is looked at first and wins if both show. The texts are also compared word for
// word: the replay loops wait while the answer is "no result yet", and statusJson looks for "stage
// finished", so a change of wording has to be made there too.
std::string stageOutcome(th::World& world) {
  auto* engine = world.findObjectOfType<game::GameEngine>();
  if (!engine) return "no level showing";
  if (showing(engine->PassedObj)) return "stage finished";
  if (showing(engine->FailedObj)) return "stage failed";
  return "no result yet";
}

std::string truckPose(th::World& world) {
  th::GameObject* truck = world.findWithTag(game::GameEngine::kPlayerTag);
  if (!truck) return "no truck";
  // The stepped pose, not the one drawn between steps: the same at every frame rate.
  auto* body = truck->getComponent<th::Rigidbody>();
  // A truck without a rigidbody has no stepped pose, so its transform is used.
  const th::Vector3 p = body ? body->steppedPosition() : truck->transform().position();
  const th::Quaternion q = body ? body->steppedRotation() : truck->transform().rotation();
  return "truck at " + exact(p.x) + " " + exact(p.y) + " " + exact(p.z) + ", rotation " + exact(q.x) + " " +
         exact(q.y) + " " + exact(q.z) + " " + exact(q.w);
}

void startRecording(th::World& world, const std::filesystem::path& file) {
  th::RecordingHeader header;
  header.gameVersion = kGameVersion;
  // A seed of its own for each recording, kept in the file for the replay.
  header.seed = static_cast<uint32_t>(world.time().now().time_since_epoch().count());
  // The first callback picks the scenes that count as levels: the build index must be kFirstLevel
  // or higher and the name must begin with "Level", as rfind from position 0 tests the start only.
  // The second reads the stage from the preferences when it is called, not now.
  th::InputRecorder::record(
      world, file, header,
      [](th::World& w, int buildIndex) {
        return buildIndex >= game::scenes::kFirstLevel &&
               w.system<th::SceneManager>().sceneName(buildIndex).rfind("Level", 0) == 0;
      },
      [](th::World& w) { return w.system<th::Prefs>().getInt(game::keys::kStage); });
}

th::InputRecorder& startReplay(th::World& world, th::InputRecording recording) {
  // The header is read for the stage and the level before the recording is moved into the
  // recorder; after the move its contents could not be relied on.
  world.system<th::Prefs>().setInt(game::keys::kStage, recording.header.stage);
  world.system<th::SceneManager>().loadScene(recording.header.level);
  return th::InputRecorder::replay(world, std::move(recording));
}

int runHeadlessReplay(th::World& world, th::InputRecorder& replay, int fps) {
  // fps must be above zero; parseOptions lets through 1 to 1000.
  const float dt = 1.0f / static_cast<float>(fps);
  while (!replay.done()) world.step(dt);
  // A replay that is done at 42 s of game time runs on to 47 s at the latest. It stops sooner on
  // any answer but "no result yet", and takes no further step if the result already shows.
  const double end = world.time().time + kReplaySettle;
  while (world.time().time < end && stageOutcome(world) == "no result yet") world.step(dt);
  std::printf("replay: %zu steps at %d fps, %s after %.2f s of game time; %s\n", replay.stepsDone(), fps,
              stageOutcome(world).c_str(), world.time().time, truckPose(world).c_str());
  return 0;
}

}  // namespace app
