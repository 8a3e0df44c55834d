#include "engine/ui/Graphic.h"

#include "engine/math/Mathf.h"

namespace th {

void Image::setFillAmount(float amount) { fillAmount_ = mathf::clamp01(amount); }

}  // namespace th
