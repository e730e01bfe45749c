#pragma once
// The game's scenes by name.
#include <string>

namespace content {
// Registers every scene builder with the engine's SceneManager.
void RegisterScenes();
// The scene the program opens first.
const char* FirstSceneName();
}  // namespace content
