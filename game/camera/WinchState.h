#pragma once

namespace game {

/// What the driver figure asks of the winch: whether its cable is attached and pulling.
/// The winch component implements it, so the figure needs no part of the logging code.
class WinchState {
public:
  virtual ~WinchState() = default;
  virtual bool winchConnected() const = 0;
};

}  // namespace game
