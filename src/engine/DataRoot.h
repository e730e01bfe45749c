#pragma once
// Where the game's read-only data lives (level layouts, the level catalogue): a folder
// beside the program ("data" next to the executable in a build tree, share/vestral-block
// beside bin/ in an installed copy, or the install prefix's share folder), or the folder the
// player names with --data-root. Never a path of the source tree.
#include <string>
#include <vector>

namespace engine {

class DataRoot final {
 public:
  DataRoot() = delete;
  // The file every data folder holds; a folder without it is not the game's data.
  static constexpr const char* kMarker = "catalogue/levels.json";

  // The data folder in use. Found on first use if nobody set it (empty when none was found).
  static const std::string& Path();
  // A file or folder inside the data folder ("levels", "catalogue/levels.json").
  static std::string File(const std::string& relative);
  // Uses `folder` as it is (--data-root). False, with the reason in `error`, when it does
  // not hold the game's data.
  [[nodiscard]] static bool SetPath(const std::string& folder, std::string& error);
  // Tells where the program lives (SDL's base path); the search looks there first. Without
  // it the running executable's own folder is used.
  static void SetExecutableFolder(const std::string& folder);
  // The places the search tries, in order.
  static std::vector<std::string> Candidates();
  // Searches the candidates; true when one holds the data. `looked` lists the places tried.
  static bool Find(std::vector<std::string>& looked);
  // Forgets the folder in use (tests).
  static void Reset();
};

}  // namespace engine
