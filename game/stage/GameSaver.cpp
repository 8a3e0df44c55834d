/*
 * Keeps a checkpoint of the truck and its trailers in Prefs and puts it back after a restart.
 * update() first takes a snapshot of a level pose in memory, and writes it to the store only once
 * the truck has moved away from it, so the checkpoint lies where the truck has been, not where it
 * is. The presence of kPPX says that a checkpoint exists, and kCheckPoint that the coming start
 * should use it.
 */
#include "game/stage/GameSaver.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/Trailer.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"

namespace game {

namespace {

th::Vector3 readVector(th::Prefs& prefs, std::string_view x, std::string_view y, std::string_view z) {
  return {prefs.getFloat(x), prefs.getFloat(y), prefs.getFloat(z)};
}

bool finite(th::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Sets a pose read from the store, unless a value is not a number: that object keeps its scene pose.
void restorePose(th::Transform& t, bool worldPosition, th::Vector3 position, th::Vector3 angles, th::Log& log) {
  // Both vectors are checked before either is applied, so a damaged pose is not half restored.
  if (!finite(position) || !finite(angles)) {
    log.error("GameSaver: the checkpoint of \"" + t.gameObject().name() +
              "\" holds a value that is not a number; it keeps its scene pose");
    return;
  }
  if (worldPosition)
    t.setPosition(position);
  else
    t.setLocalPosition(position);
  t.setLocalEulerAngles(angles);
}

/// Index of the `occurrence`-th saved trailer named `name`, or -1 when there is none. The name's
/// own key holds its last index; a save without per-index names knows only that one.
int savedIndex(th::Prefs& prefs, const std::string& name, int occurrence) {
  if (!prefs.hasKey(name)) return -1;
  const int last = prefs.getInt(name);
  if (last < 0) return -1;
  if (!prefs.hasKey(keys::numbered(keys::kTNM, 0))) return occurrence == 0 ? last : -1;
  int found = 0;
  // Names are written for every index of a save, so the first gap ends them.
  for (int i = 0; i <= last; ++i) {
    const std::string key = keys::numbered(keys::kTNM, i);
    if (!prefs.hasKey(key)) break;
    // If "Box", "Log", "Box" were saved, the key "Box" holds 2, and occurrence 1 of "Box" returns
    // index 2. The counter rises only on a matching name.
    if (prefs.getString(key) == name && found++ == occurrence) return i;
  }
  return -1;
}

}  // namespace

void GameSaver::awake() {
  // An object with the player tag replaces a Player set earlier; without one that reference stays.
  if (th::GameObject* truck = world().findWithTag(GameEngine::kPlayerTag)) Player = th::Ref<th::GameObject>(truck);
  auto& prefs = world().system<th::Prefs>();
  if (!prefs.hasKey(keys::kPPX)) return;
  if (prefs.hasKey(keys::kCheckPoint))
    restore();
  else
    prefs.deleteKey(keys::kPPX);
}

void GameSaver::findTrailers() {
  myTrailers.clear();
  if (!Player) return;
  // A trailer component on the truck itself is left out, since its pose is the truck's own.
  for (th::Trailer* t : Player->getComponentsInChildren<th::Trailer>())
    if (&t->gameObject() != Player.get()) myTrailers.emplace_back(t);
}

void GameSaver::update() {
  if (!Player) return;
  if (timer < kCycle) {
    timer += time().deltaTime;
    return;
  }
  if (!stored) {
    float pitch = Player->transform().localEulerAngles().x;
    // The angle is taken as 0 to 360, so a slight tilt one way reads just above 0 and the other
    // way just below 360. Were kLevelPitch 10, then 5 and 355 would pass and 20 would not.
    CanSave = (pitch > 0 && pitch < kLevelPitch) || (pitch > 360 - kLevelPitch && pitch < 360);
    snapshot();
    return;
  }
  if (savetimer < kRetry)
    savetimer += time().deltaTime;
  else
    trySave();
}

void GameSaver::snapshot() {
  // stored stays false on a slope, so update() tries again on the next frame.
  if (!CanSave) return;
  SavePos = Player->transform().position();
  SaveAngle = Player->transform().localEulerAngles();
  stored = true;
  findTrailers();
  if (myTrailers.empty()) return;
  // The lists run in parallel, one index per trailer. With no trailers they keep old values, which
  // trySave() does not write because it tests myTrailers first.
  posx.clear(), posy.clear(), posz.clear(), rotx.clear(), roty.clear(), rotz.clear(), names.clear();
  for (const auto& t : myTrailers) {
    const th::Transform& pose = t->transform();
    th::Vector3 p = pose.localPosition(), r = pose.localEulerAngles();
    posx.push_back(p.x), posy.push_back(p.y), posz.push_back(p.z);
    rotx.push_back(r.x), roty.push_back(r.y), rotz.push_back(r.z);
    names.push_back(t->gameObject().name());
  }
}

void GameSaver::trySave() {
  // Too close to the snapshot: it is kept, and the distance is tested again after another kRetry.
  if (th::Vector3::distance(Player->transform().position(), SavePos) <= kMoved) {
    savetimer = 0;
    return;
  }
  auto& prefs = world().system<th::Prefs>();
  prefs.setFloat(keys::kPPX, SavePos.x);
  prefs.setFloat(keys::kPPY, SavePos.y);
  prefs.setFloat(keys::kPPZ, SavePos.z);
  prefs.setFloat(keys::kPRX, SaveAngle.x);
  prefs.setFloat(keys::kPRY, SaveAngle.y);
  prefs.setFloat(keys::kPRZ, SaveAngle.z);
  if (!myTrailers.empty())
    for (size_t i = 0; i < names.size(); ++i) {
      int n = static_cast<int>(i);
      // Trailers of the same name overwrite this key, which leaves the last index, the upper bound
      // for the search in savedIndex().
      prefs.setInt(names[i], n);
      prefs.setString(keys::numbered(keys::kTNM, n), names[i]);
      prefs.setFloat(keys::numbered(keys::kTPX, n), posx[i]);
      prefs.setFloat(keys::numbered(keys::kTPY, n), posy[i]);
      prefs.setFloat(keys::numbered(keys::kTPZ, n), posz[i]);
      prefs.setFloat(keys::numbered(keys::kTRX, n), rotx[i]);
      prefs.setFloat(keys::numbered(keys::kTRY, n), roty[i]);
      prefs.setFloat(keys::numbered(keys::kTRZ, n), rotz[i]);
    }
  // Starts a new cycle: the full wait, then a fresh snapshot.
  timer = 0;
  savetimer = 0;
  stored = false;
}

void GameSaver::restore() {
  auto& prefs = world().system<th::Prefs>();
  world().time().timeScale = 0;
  if (Player) {
    restorePose(Player->transform(), true, readVector(prefs, keys::kPPX, keys::kPPY, keys::kPPZ),
                readVector(prefs, keys::kPRX, keys::kPRY, keys::kPRZ), log());
    findTrailers();
    std::map<std::string, int> seen;
    for (const auto& t : myTrailers) {
      const std::string& name = t->gameObject().name();
      // Counts trailers by name, so the second "Box" under the truck takes the second saved "Box".
      // This relies on the trailers being found in the order they were saved in.
      const int i = savedIndex(prefs, name, seen[name]++);
      if (i < 0) continue;
      restorePose(t->transform(), false,
                  readVector(prefs, keys::numbered(keys::kTPX, i), keys::numbered(keys::kTPY, i),
                             keys::numbered(keys::kTPZ, i)),
                  readVector(prefs, keys::numbered(keys::kTRX, i), keys::numbered(keys::kTRY, i),
                             keys::numbered(keys::kTRZ, i)),
                  log());
    }
  }
  // Used up by this start, so the next one restores only if ReloadCheckpoint() sets it again. kPPX
  // stays, which keeps the reload button available.
  prefs.deleteKey(keys::kCheckPoint);
  world().time().timeScale = 1;
}

}  // namespace game
