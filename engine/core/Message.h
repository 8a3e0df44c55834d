#pragma once
#include <string>
#include <variant>

namespace th {

class GameObject;

/// The single argument of a named message or event: none, text, integer, float or object.
class MessageArg {
public:
  MessageArg() = default;
  MessageArg(std::string text) : value_(std::move(text)) {}
  MessageArg(const char* text) : value_(std::string(text)) {}
  MessageArg(int number) : value_(number) {}
  MessageArg(float number) : value_(number) {}
  MessageArg(GameObject* object) : value_(object) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isInt() const { return std::holds_alternative<int>(value_); }
  bool isFloat() const { return std::holds_alternative<float>(value_); }
  bool isObject() const { return std::holds_alternative<GameObject*>(value_); }

  /// The text, or "" when the argument is of another kind.
  const std::string& text() const;
  /// The integer (a float is truncated), or 0.
  int toInt() const;
  /// The float (an integer is widened), or 0.
  float toFloat() const;
  GameObject* object() const;

private:
  std::variant<std::monostate, std::string, int, float, GameObject*> value_;
};

}  // namespace th
