#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Templates.h"

namespace game {

/// Path traffic: while its sign is in view, objects travel along a Catmull-Rom path through
/// `Path`, one setting off about every 2 s, each taking 5 s for the whole path.
class Tabela : public th::Behaviour<Tabela> {
public:
  /// Seconds between travellers while the path stays in view.
  static constexpr float kSpacing = 2.0f;
  /// A curve needs this many points.
  static constexpr size_t kMinPoints = 2;

  /// The path's points; at least two.
  std::vector<th::Ref<th::GameObject>> Path;
  th::Template TabelaObjer;
  /// Seconds to the next traveller.
  float timer = 0;
  /// The path was seen this frame.
  bool work = false;

  void start() override;
  void update() override;
  /// The point at t (0 first point, 1 last) on the curve through the path's points, metres.
  th::Vector3 pathPoint(float t) const;
  /// True when at least two of the path's points still exist; else logs an error, once.
  bool checkPath();

private:
  std::vector<th::Vector3> livePoints() const;
  bool reported_ = false;
};

/// On the sign's child that carries a renderer: each time it is about to be drawn, the path works.
class TabelaFoot : public th::Behaviour<TabelaFoot> {
public:
  th::Ref<Tabela> tt;

  void awake() override;
  void onWillRenderObject() override;
};

/// One traveller on a path, removed near its end.
class TabelaObj : public th::Behaviour<TabelaObj> {
public:
  /// Seconds for the whole path.
  static constexpr float kTravelSeconds = 5.0f;
  /// How far ahead along the path the traveller looks.
  static constexpr float kLookAhead = 0.01f;
  /// Share of the path at which the traveller is removed.
  static constexpr float kEnd = 0.97f;

  th::Ref<Tabela> myt;
  /// 0..1 along the path.
  float percent = 0;

  void update() override;
};

}  // namespace game
