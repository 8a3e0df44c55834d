#include "game/terrain/DropScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Past this opacity the drop drops back to full, so it flickers while it holds.
constexpr float kHoldCeiling = 1.9f;
}  // namespace

void DropScript::start() {
  if (!iam) iam = gameObject().getComponent<th::Image>();
  const float r = random().range(kMinSize, kMaxSize);
  transform().setLocalScale({kWidthFactor * r, r, 1});
  Timer = static_cast<float>(random().range(kMinLife, kLifeEnd));
}

void DropScript::update() {
  const float dt = time().deltaTime;
  if (Timer > 0) {
    alpher = alpher < kHoldCeiling ? alpher + dt : 1.0f;
    Timer -= dt;
  } else {
    alpher -= dt;
  }
  if (iam) iam->color.a = std::clamp(alpher, 0.0f, 1.0f);
  if (Timer <= 0 && alpher <= 0) world().destroy(gameObject());
}

}  // namespace game
