#pragma once
// The game's font faces, found at run time in the Debian font packages (fonts-play,
// fonts-bebas-neue, fonts-dejavu-core) or in the folder named by VB_FONT_DIR. Each face
// role falls back to another installed face; only when no font at all is found does
// Init fail, with a message that names the packages to install.
#include <string>
#include <vector>

#include "engine/Font.h"

namespace engine {

// What a piece of text is for; each role is served by the best installed face.
enum class FontFace : uint8_t {
  Regular,  // body text: Play, else DejaVu Sans
  Bold,     // emphasis and buttons: Play Bold, else DejaVu Sans Bold
  Display,  // titles and large labels: Bebas Neue, else Play Bold, else DejaVu Sans Bold
  Count
};

class FontLibrary {
 public:
  // Looks in $VB_FONT_DIR (when set), then the known Debian font folders. Returns false,
  // with lastError() telling what to install, when no usable font was found; the app
  // calls this at start-up. Calling it again after a success does nothing.
  [[nodiscard]] static bool Init();
  // The same search in the given folders only (tests). When nothing is found the faces
  // loaded before stay in place.
  [[nodiscard]] static bool InitFrom(const std::vector<std::string>& folders);
  static bool IsReady();
  static const std::string& lastError();
  // The face serving a role, or null when no font is loaded. The first call without an
  // Init tries Init once (and logs its error once), so text works without set-up code.
  static Font* Get(FontFace face);
  // The file that serves a role ("" when none).
  static const std::string& FacePath(FontFace face);
  // The folders Init searches, in order.
  static std::vector<std::string> DefaultFolders();
};

}  // namespace engine
