/*
 * Drawing drives the traffic. TabelaFoot raises the path's work flag when its renderer is about to
 * be drawn, and Tabela::update answers by counting down or making a traveller. Each TabelaObj then
 * moves itself, asking its Tabela for points on the curve.
 */
#include "game/story/events/Tabela.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Path.h"

namespace game {

void Tabela::start() { checkPath(); }

bool Tabela::checkPath() {
  if (livePoints().size() >= kMinPoints) return true;
  if (!reported_)
    log().error("Tabela: the path on '" + name() + "' has fewer than 2 points; no traffic travels along it");
  reported_ = true;
  return false;
}

// Points that no longer exist are skipped, so the curve is rebuilt through the remaining ones on
// each call.
std::vector<th::Vector3> Tabela::livePoints() const {
  std::vector<th::Vector3> points;
  for (const auto& p : Path)
    if (p) points.push_back(p->transform().position());
  return points;
}

void Tabela::update() {
  if (!work) return;
  if (!checkPath()) {
    work = false;
    return;
  }
  // The flag stays set during the countdown, so one sighting carries it through to the next
  // traveller.
  if (timer > 0) {
    timer -= time().deltaTime;
    return;
  }
  if (auto* templates = world().findSystem<th::Templates>())
    if (th::GameObject* made = templates->instantiate(TabelaObjer, th::Vector3::zero(), th::Quaternion::identity())) {
      // The template may or may not bring its own TabelaObj; either way it needs the link, as it
      // stands still without one.
      if (auto* traveller = made->getComponent<TabelaObj>())
        traveller->myt = this;
      else
        made->addComponent<TabelaObj>().myt = this;
    }
  timer = kSpacing;
  work = false;
}

th::Vector3 Tabela::pathPoint(float t) const { return th::catmullRomPoint(livePoints(), t); }

void TabelaFoot::awake() {
  if (!tt)
    if (th::Transform* parent = transform().parent()) tt = parent->gameObject().getComponent<Tabela>();
}

void TabelaFoot::onWillRenderObject() {
  if (tt) tt->work = true;
}

void TabelaObj::update() {
  if (!myt) return;
  // A frame of 0.02 s adds 0.004, so removal at 0.97 comes after about 4.85 s.
  percent += time().deltaTime / kTravelSeconds;
  transform().setPosition(myt->pathPoint(percent));
  transform().lookAt(myt->pathPoint(percent + kLookAhead));
  if (percent >= kEnd) world().destroy(gameObject());
}

}  // namespace game
