#pragma once
// What emscripten 3.1.6's libc++ 13 lacks of the C++20 library the game uses, from clang's builtins.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// Floats as the shortest text that reads back to the same value, as libc++ 14's to_chars does.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (value != value || std::strtof(text, nullptr) == value) break;
  }
  if (length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}

// from_chars takes neither leading spaces, nor a plus sign, nor hexadecimal ("0x1" reads as 0), unlike strtof.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  char text[64];
  const size_t length = static_cast<size_t>(last - first);
  const char* digits = length > 0 && *first == '-' ? first + 1 : first;
  const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (hex) {
    value = digits == first ? 0.0f : -0.0f;
    return {digits + 1, errc()};
  }
  if (length == 0 || length >= sizeof text || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') {
    return {first, errc::invalid_argument};
  }
  std::memcpy(text, first, length);
  text[length] = '\0';
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - text), errc::result_out_of_range};
  value = parsed;
  return {first + (end - text), errc()};
}
}  // namespace std
#endif
