#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

/// The start scene's first frame: time runs, the start panel shows.
class StartScene : public th::Behaviour<StartScene> {
public:
  void start() override;
};

/// The menu scene's first frame: time runs, the home moment, the main panel, "onReqOperate" 1.
class MenuScene : public th::Behaviour<MenuScene> {
public:
  static constexpr int kReqOperateMenu = 1;
  void start() override;
};

/// A stage scene: puts the shell's main panel away, then "onReqOperate" 2 one second (game time) in.
class GameScene : public th::Behaviour<GameScene> {
public:
  static constexpr int kReqOperateInLevel = 2;
  static constexpr double kDelay = 1.0;
  void start() override;
  th::Sequence ShowAd();
};

/// The lucky-bag scene shows its panel.
class FDScene : public th::Behaviour<FDScene> {
public:
  void start() override;
};

/// The lucky-bag-rain scene shows its panel.
class FDYScene : public th::Behaviour<FDYScene> {
public:
  void start() override;
};

}  // namespace game
