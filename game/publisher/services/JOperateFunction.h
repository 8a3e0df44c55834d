#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Opens the panel of an operation the host pushes ("callAcceptOperate"): the lucky-bag rain
/// or the random props, copied from its template under this object.
class JOperateFunction : public th::Behaviour<JOperateFunction> {
 public:
  /// Optional templates of the two operation panels.
  th::Ref<th::GameObject> LBR;
  th::Ref<th::GameObject> RP;

  /// Listens to the receiver's pushed operations.
  void awake() override;
  void AcceptOperate(const std::string& type);

 private:
  void open(const th::Ref<th::GameObject>& panel);
};

}  // namespace game
