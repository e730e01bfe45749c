/*
 * Copies SDL's base path into a string, frees SDL's buffer and strips trailing slashes, keeping a
 * lone root.
 */
#include <SDL.h>

#include "engine/platform/Platform.h"

namespace engine {

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder(base);
  SDL_free(base);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace engine
