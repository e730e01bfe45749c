#pragma once
// Shortest round-trip text of a float and reading a double from text, as std::to_chars and
// std::from_chars do. The browser build's C++ library has only the integer forms, so there
// the same results come from the C library.
#include <charconv>

namespace engine {

std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

}  // namespace engine
