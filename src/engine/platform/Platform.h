#pragma once
// What the program asks of the operating system through the platform library.
#include <string>

namespace engine {

// The folder the running program was started from (SDL's base path); empty if unknown.
std::string ProgramFolder();

}  // namespace engine
