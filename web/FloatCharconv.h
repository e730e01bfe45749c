#pragma once
// The browser build's C++ library (emscripten 3.1.6's libc++) declares std::to_chars and
// std::from_chars for integers only; a float would even convert to the deleted bool form.
// This header, included first in every browser-build file, adds the floating-point forms
// the game uses, with the standard's meaning: shortest text that reads back the same value,
// and reading without leading spaces, '+' or hexadecimal.
#include <charconv>

namespace std {

to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, long double value);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format fmt = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format fmt = chars_format::general);

}  // namespace std
