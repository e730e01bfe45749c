/*
 * Makes a uniquely named folder under the system's temporary directory and points the engine's
 * data there.
 */
#include "support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/DataFolder.h"
#include "engine/Preferences.h"

namespace testing_support {

TempDataFolder::TempDataFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vb-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so tmpl then holds the real path.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  if (!engine::DataFolder::SetPath(path_)) throw std::runtime_error("cannot use " + path_);
  engine::Preferences::Reload();
}

TempDataFolder::~TempDataFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
