/*
 * Spreads the active children that have a RectBox evenly about the object's centre, changing x and
 * keeping each child's own y.
 */
#include "content/ui/CentredRow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectBox.h"

namespace content::ui {

void CentredRow::arrange() {
  std::vector<th::RectBox*> shown;
  for (th::Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (auto* box = child->gameObject().getComponent<th::RectBox>()) shown.push_back(box);
  // Three shown children give middle 1 and offsets -step, 0 and step; with none shown, the loop
  // never uses middle.
  const float middle = static_cast<float>(shown.size() - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    const th::Vector2 at = shown[i]->anchoredPosition();
    shown[i]->setAnchoredPosition({(static_cast<float>(i) - middle) * step, at.y});
  }
}

}  // namespace content::ui
