#pragma once
// The per-user cache folder: pictures the game makes once and keeps (level thumbnails).
// Whatever is in it can be deleted at any time; the game makes it again.
#include <string>

namespace engine {

class CacheFolder {
 public:
  // The folder in use: $XDG_CACHE_HOME/Quillfen/VestralBlock or ~/.cache/Quillfen/VestralBlock;
  // while the data folder is not the default one (--data-dir, tests), "cache" inside it,
  // so a run with a folder of its own leaves the player's cache alone.
  static std::string Path();
  static std::string DefaultPath();
  // A sub-folder of the cache, created when missing; empty when it cannot be made.
  static std::string SubFolder(const std::string& name);
};

}  // namespace engine
