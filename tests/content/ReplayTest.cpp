// A stage recorded with the player's inputs plays back the same: bit for bit at the frame rate it
// was recorded at, and along the same path at any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/InputRecording.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

constexpr const char* kVersion = "test";
constexpr double kScriptSeconds = 60;

/// The truck's stepped position at the start of every recorded or replayed step, by step number
/// (the probe starts a frame after the level, so the first few may be missing).
class PathProbe : public th::Behaviour<PathProbe> {
public:
  th::InputRecorder* recorder = nullptr;
  std::vector<std::optional<th::Vector3>> path;
  void fixedUpdate() override {
    if (!recorder || recorder->done() || recorder->stepsDone() == 0) return;
    path.resize(std::max(path.size(), recorder->stepsDone()));
    path[recorder->stepsDone() - 1] = gameObject().getComponent<th::Rigidbody>()->steppedPosition();
  }
};

struct Outcome {
  std::vector<std::optional<th::Vector3>> path;
  bool passed = false, failed = false;
};

struct LevelWorld {
  LevelWorld() {
    game::addStorySystems(*tw);
    registerContent(*tw);
    // The level opens on a step boundary, as it would after the menus.
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
  }
  void open(int level, float dt) {
    tw->system<th::SceneManager>().loadScene(level);
    tw.frames(1, dt);
  }
  th::GameObject* truck() { return tw->findWithTag(game::GameEngine::kPlayerTag); }
  void probe(th::InputRecorder& recorder) {
    probe_ = &truck()->addComponent<PathProbe>();
    probe_->recorder = &recorder;
  }
  th::Slider* slider(const char* name) {
    for (th::Slider* s : tw->findObjectsOfType<th::Slider>())
      if (s->name() == name) return s;
    return nullptr;
  }
  Outcome outcome() {
    Outcome o;
    o.path = probe_->path;
    auto* engine = tw->findObjectOfType<game::GameEngine>();
    o.passed = engine->PassedObj && engine->PassedObj->activeInHierarchy();
    o.failed = engine->FailedObj && engine->FailedObj->activeInHierarchy();
    return o;
  }
  th::testing::TestWorld tw{{.physics = true, .render = true}};
  PathProbe* probe_ = nullptr;
};

/// A minute of driving with the keys and the cab's lever and selector, recorded at 60 fps.
Outcome recordScript(const std::filesystem::path& file) {
  LevelWorld w;
  th::RecordingHeader header;
  header.gameVersion = kVersion;
  header.seed = 77;
  auto& recorder = th::InputRecorder::record(
      *w.tw, file, header, [](th::World&, int index) { return index >= game::scenes::kFirstLevel; },
      [](th::World&) { return 0; });
  const float dt = th::testing::TestWorld::kFrame;
  w.open(game::scenes::kFirstLevel, dt);
  w.probe(recorder);
  auto& input = w.tw->system<th::Input>();
  struct Key {
    const char* key;
    double from, to;
  };
  const Key keys[] = {{"w", 1, 34}, {"a", 5, 7}, {"d", 10, 11.5}, {"d", 25, 26}, {"s", 34, 38}, {"w", 40, 60}};
  while (w.tw->time().time < kScriptSeconds) {
    const double t = w.tw->time().time;
    for (const Key& k : keys) {
      const bool want = t >= k.from && t < k.to;
      if (want != input.getKey(k.key)) want ? input.injectKeyDown(k.key) : input.injectKeyUp(k.key);
    }
    if (t >= 20 && t < 20 + dt) w.slider("TorqShift")->setValue(1);
    if (t >= 38 && t < 38 + dt) w.slider("GearLever")->setValue(0);
    if (t >= 45 && t < 45 + dt) w.slider("GearLever")->setValue(3);
    w.tw.frames(1, dt);
  }
  recorder.stop(*w.tw);
  return w.outcome();
}

Outcome replayAt(const th::InputRecording& recording, int fps) {
  LevelWorld w;
  const float dt = 1.0f / static_cast<float>(fps);
  auto& replay = th::InputRecorder::replay(*w.tw, recording);
  w.open(recording.header.level, dt);
  w.probe(replay);
  while (!replay.done()) w.tw.frames(1, dt);
  return w.outcome();
}

/// The largest distance between two paths over the steps both saw; -1 when they share none.
float farthest(const std::vector<std::optional<th::Vector3>>& a, const std::vector<std::optional<th::Vector3>>& b) {
  float worst = -1;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] && b[i]) worst = std::max(worst, th::Vector3::distance(*a[i], *b[i]));
  return worst;
}

TEST(Replay, PlaysARecordedMinuteBitForBitAndAlongTheSamePathAtEveryFrameRate) {
  th::testing::TestWorld files;
  const std::filesystem::path file = files.dataDir / "minute.inputs";
  const Outcome recorded = recordScript(file);
  const th::RecordingRead read = th::readRecording(file, kVersion);
  ASSERT_TRUE(read.recording) << read.error;
  ASSERT_GE(read.recording->steps.size(), static_cast<size_t>(kScriptSeconds / 0.02) - 5);
  ASSERT_TRUE(recorded.path.back() && recorded.path[10]);
  // Far enough that a path gone astray at another rate would show: the first stage has mud and a speed cap.
  ASSERT_GT(th::Vector3::distance(*recorded.path[10], *recorded.path.back()), 30) << "the script drives somewhere";

  const Outcome same = replayAt(*read.recording, 60);
  ASSERT_EQ(same.path.size(), recorded.path.size());
  EXPECT_EQ(farthest(same.path, recorded.path), 0) << "a replay at the recorded rate is bit for bit";
  ASSERT_TRUE(same.path.back());
  EXPECT_EQ(*same.path.back(), *recorded.path.back()) << "to the last step";
  EXPECT_EQ(same.passed, recorded.passed);
  EXPECT_EQ(same.failed, recorded.failed);

  for (int fps : {15, 30, 144}) {
    SCOPED_TRACE(fps);
    const Outcome other = replayAt(*read.recording, fps);
    ASSERT_EQ(other.path.size(), same.path.size());
    const float apart = farthest(other.path, same.path);
    EXPECT_GE(apart, 0);
    EXPECT_LE(apart, 0.5f);
    std::printf("replay at %d fps: %.6f m at most from the 60 fps path\n", fps, apart);
    EXPECT_EQ(other.passed, same.passed);
    EXPECT_EQ(other.failed, same.failed);
  }
}

}  // namespace
}  // namespace content
