#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

/// Added to a tree that hides the truck from the camera: fades every mesh of the tree for a
/// while, then, after 10 s of real time, lets the camera's ray see the tree again.
class TreeMatChanger : public th::Behaviour<TreeMatChanger> {
public:
  /// Real seconds before the tree returns to the default layer.
  static constexpr double kLifeSeconds = 10;

  void start() override;

private:
  th::Sequence expire();
};

/// Fades one mesh quickly to 20 % opacity and back to opaque after 9 s.
class MatChangeScr : public th::Behaviour<MatChangeScr> {
public:
  /// Opacity the mesh fades to.
  static constexpr float kFadedAlpha = 0.2f;
  /// How fast the opacity approaches kFadedAlpha: this share of the gap per 1/60 s.
  static constexpr float kFadeRate = 5;
  /// Seconds of game time the mesh stays faded.
  static constexpr double kFadedSeconds = 9;

  /// The renderer's own material instance; both name the same instance.
  th::MaterialPtr StabilMaterial;
  th::MaterialPtr TempMaterial;
  /// Current opacity, 0..1.
  float TS = 1;

  MatChangeScr() = default;
  /// Copies settings only; a copy takes its own material on its first frame.
  MatChangeScr(const MatChangeScr& other) : Behaviour(other), TS(other.TS) {}

  void start() override;
  void update() override;

private:
  th::Sequence restore();
  void setAlpha(float alpha);
};

}  // namespace game
