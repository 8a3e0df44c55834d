#pragma once

namespace th {
class Camera;
class World;
}  // namespace th

namespace game {

/// The world's main camera: the render system's choice when it has one, else the enabled camera
/// tagged "MainCamera", else the first enabled camera; null when there is none.
th::Camera* findMainCamera(th::World& world);

}  // namespace game
