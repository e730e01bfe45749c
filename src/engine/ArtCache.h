#pragma once
// Generated pictures kept in the user's cache folder ($XDG_CACHE_HOME or ~/.cache, then
// Quillfen/VestralBlock/art), keyed by what made them: this build of the program and the
// maker's own key (its name and every parameter). A picture read back is the one the maker
// would make; a missing, damaged or foreign file is made again and written anew. Nothing is
// kept when there is no cache folder to write to. Each build keeps its pictures in a folder
// of its own; the first picture a run writes clears older builds' folders left unwritten
// for three days.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Texture.h"

namespace engine {

class ArtCache final {
 public:
  ArtCache() = delete;
  // The cached picture for `key`, or what `make` returns (then written to the cache).
  static std::shared_ptr<Texture> GetOrMake(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);
  // The folder in use; empty: caching is off.
  static const std::string& Folder();
  // Points the cache elsewhere (tests); empty turns it off.
  static void SetFolder(std::string folder);
  // The file a key is kept in.
  static std::string FileFor(const std::string& key);
  // Removes other builds' folders not written for `unusedFor`, and loose files of the
  // layout before build folders.
  static void PruneOtherBuilds(std::chrono::hours unusedFor);
  static constexpr std::chrono::hours kUnusedBuildAge{72};
};

}  // namespace engine
