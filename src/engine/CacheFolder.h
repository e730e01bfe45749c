#pragma once
// The per-user cache folder: pictures the game makes once and keeps (level thumbnails in
// "thumbnails", generated art in "art"). Whatever is in it can be deleted at any time; the
// game makes it again.
#include <string>

namespace engine {

class CacheFolder {
 public:
  // The player's cache: $XDG_CACHE_HOME/Quillfen/VestralBlock (an absolute XDG_CACHE_HOME
  // only) or ~/.cache/Quillfen/VestralBlock; empty without either (nothing is cached).
  static std::string DefaultPath();
  // The folder the thumbnails use: DefaultPath(); while the data folder is not the default one (--data-dir, tests), "cache" inside it,
  // so a run with a folder of its own leaves the player's cache alone.
  static std::string Path();
  // A sub-folder of the cache, created when missing; empty when it cannot be made.
  static std::string SubFolder(const std::string& name);
};

}  // namespace engine
