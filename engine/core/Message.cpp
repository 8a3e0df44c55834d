/*
 * Reads a message argument by the kind it holds; a mismatch gives a neutral value instead of an
 * exception.
 */
#include "engine/core/Message.h"

namespace th {

const std::string& MessageArg::text() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  const auto* s = std::get_if<std::string>(&value_);
  return s ? *s : empty;
}

int MessageArg::toInt() const {
  if (const auto* i = std::get_if<int>(&value_)) return *i;
  // Drops the fraction towards zero: -2.7 gives -2.
  if (const auto* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
  return 0;
}

float MessageArg::toFloat() const {
  if (const auto* f = std::get_if<float>(&value_)) return *f;
  if (const auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  return 0.0f;
}

GameObject* MessageArg::object() const {
  const auto* o = std::get_if<GameObject*>(&value_);
  return o ? *o : nullptr;
}

}  // namespace th
