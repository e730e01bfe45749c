/*
 * Finds a font file for each role, loads it once and hands out plain pointers to it. Init passes
 * the default folders to InitFrom, which fills local arrays, lets empty roles borrow a face, and
 * copies the result into the shared state only when at least one face loaded. Get reads that
 * state, and runs Init itself if nothing is ready and the default search has not been tried.
 */
#include "engine/FontLibrary.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr size_t kFaces = static_cast<size_t>(FontFace::Count);

struct LibraryState {
  // Loaded faces by file path. They are never unloaded, so a Font* stays valid for the
  // life of the process even when InitFrom points the roles elsewhere.
  std::vector<std::pair<std::string, std::unique_ptr<Font>>> loaded;
  // Indexed by FontFace value; several roles may hold the same pointer.
  std::array<Font*, kFaces> faces{};
  std::array<std::string, kFaces> paths;
  std::string error;
  bool ready = false;
  bool triedDefault = false;
};
LibraryState& S() {
  static LibraryState s;
  return s;
}

// File names per role, best first. The display role takes a bold text face when Bebas
// Neue is missing or unreadable.
const std::vector<std::string>& Candidates(FontFace f) {
  static const std::vector<std::string> regular = {"Play-Regular.ttf", "DejaVuSans.ttf"};
  static const std::vector<std::string> bold = {"Play-Bold.ttf", "DejaVuSans-Bold.ttf"};
  static const std::vector<std::string> display = {"BebasNeue-Regular.otf", "BebasNeue-Bold.otf", "Play-Bold.ttf",
                                                   "DejaVuSans-Bold.ttf"};
  switch (f) {
    case FontFace::Bold: return bold;
    case FontFace::Display: return display;
    default: return regular;
  }
}

Font* LoadCached(const std::string& path, std::string& why) {
  // Paths are compared as exact text.
  for (auto& [p, font] : S().loaded)
    if (p == path) return font.get();
  std::unique_ptr<Font> font = Font::LoadFile(path, &why);
  if (!font) return nullptr;
  S().loaded.emplace_back(path, std::move(font));
  // Growing the vector moves the unique_ptrs, not the fonts, so pointers given out earlier still
  // hold.
  return S().loaded.back().second.get();
}

const char* kInstallHint =
    "No usable font was found. Install the Debian font packages with "
    "'sudo apt-get install fonts-play fonts-bebas-neue fonts-dejavu-core' "
    "(or run scripts/setup.sh), or set VB_FONT_DIR to a folder holding Play-Regular.ttf or DejaVuSans.ttf.";

}  // namespace

std::vector<std::string> FontLibrary::DefaultFolders() {
  std::vector<std::string> dirs;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("VB_FONT_DIR"); env && *env) dirs.emplace_back(env);
  for (const char* d : {"/usr/share/fonts/truetype/play", "/usr/share/fonts/opentype/bebas-neue",
                        "/usr/share/fonts/truetype/bebas-neue", "/usr/share/fonts/truetype/dejavu",
                        "/usr/local/share/fonts", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"})
    dirs.emplace_back(d);
  return dirs;
}

bool FontLibrary::Init() {
  LibraryState& s = S();
  if (s.ready) return true;
  // Set before the search, so that after a failure Get does not search the disk again on every
  // call.
  s.triedDefault = true;
  return InitFrom(DefaultFolders());
}

bool FontLibrary::InitFrom(const std::vector<std::string>& folders) {
  LibraryState& s = S();
  std::array<Font*, kFaces> faces{};
  std::array<std::string, kFaces> paths;
  std::string problems;
  for (size_t f = 0; f < kFaces; ++f) {
    // File name is the outer loop, so a better name in a late folder beats a lesser one in an
    // early folder: with DejaVuSans.ttf in the first folder and Play-Regular.ttf in the last,
    // Regular gets Play.
    for (const std::string& file : Candidates(static_cast<FontFace>(f))) {
      for (const std::string& dir : folders) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        std::error_code ec;
        // The error_code form does not throw. An absent file is passed over silently; one that
        // fails to load is noted in problems.
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        std::string why;
        if (Font* font = LoadCached(p.string(), why)) {
          faces[f] = font;
          paths[f] = p.string();
          break;
        }
        problems += " " + why + ";";
      }
      if (faces[f]) break;
    }
  }
  // A role without its own face borrows one of the others.
  Font* any = nullptr;
  std::string anyPath;
  for (size_t f = 0; f < kFaces; ++f)
    if (faces[f] && !any) any = faces[f], anyPath = paths[f];
  if (!any) {
    // faces, paths and ready are left alone here, so an earlier success stays in use.
    s.error = kInstallHint;
    if (!problems.empty()) s.error += " Unusable files:" + problems;
    return false;
  }
  for (size_t f = 0; f < kFaces; ++f) {
    if (faces[f]) continue;
    // With only Play-Regular.ttf found, Bold (1) is empty and takes any, which is Regular's face;
    // Display (2) then finds Bold filled and takes the same face.
    Font* alt = faces[static_cast<size_t>(FontFace::Bold)] ? faces[static_cast<size_t>(FontFace::Bold)] : any;
    faces[f] = alt;
    paths[f] = alt == any ? anyPath : paths[static_cast<size_t>(FontFace::Bold)];
    Log::Warning("Font: no face of its own for role " + std::to_string(f) + ", using " + paths[f]);
  }
  if (!problems.empty()) Log::Warning("Font: skipped unusable files:" + problems);
  s.faces = faces;
  s.paths = paths;
  s.ready = true;
  s.error.clear();
  return true;
}

bool FontLibrary::IsReady() { return S().ready; }
const std::string& FontLibrary::lastError() { return S().error; }

Font* FontLibrary::Get(FontFace face) {
  LibraryState& s = S();
  if (!s.ready && !s.triedDefault) {
    if (!Init()) Log::Error("Font: " + s.error);
  }
  size_t i = static_cast<size_t>(face);
  // Count or a larger value gives null instead of reading past the array.
  return i < kFaces ? s.faces[i] : nullptr;
}

const std::string& FontLibrary::FacePath(FontFace face) {
  static const std::string none;
  size_t i = static_cast<size_t>(face);
  return i < kFaces ? S().paths[i] : none;
}

}  // namespace engine
