#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// Small null-safe helpers the publisher views share; internal to game/publisher/services.
namespace game::detail {

/// Shows or hides `object` when it is set.
inline void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

/// Puts `value` into `text` when it is set.
inline void setText(const th::Ref<th::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace game::detail
