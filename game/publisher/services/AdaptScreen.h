#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace th {
class RectBox;
class World;
}  // namespace th

namespace game {

/// Insets `form` by `inset` pixels: top edge in portrait, left and right edges in landscape; the
/// inset stays inside the form's canvas (at most its height, or half its width).
void applySafeInset(th::RectBox& form, bool portrait, int inset);
/// Asks the host for the channel ("onChannelInfo") and, whenever the reply comes, insets `form`
/// by its safe size and tells `applied` the value. Needs the world's receiver.
void requestSafeInset(th::World& world, th::Ref<th::RectBox> form, bool portrait, std::function<void(int)> applied);

/// The safe-area inset for a UI box that is not a panel, asked for on its first frame.
class AdaptScreen : public th::Behaviour<AdaptScreen> {
 public:
  th::Ref<th::RectBox> formTransForm;
  bool IsPortrait = false;
  /// Last inset applied in portrait / landscape, pixels.
  int hight = 0;
  int width = 0;

  void start() override;
};

}  // namespace game
