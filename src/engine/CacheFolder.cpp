#include "engine/CacheFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/DataFolder.h"

namespace engine {

std::string CacheFolder::DefaultPath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.cache";
  else base = ".";
  return base + "/Quillfen/VestralBlock";
}

std::string CacheFolder::Path() {
  const std::string& data = DataFolder::Path();
  std::error_code ec;
  if (!std::filesystem::equivalent(data, DataFolder::DefaultPath(), ec))
    return (std::filesystem::path(data) / "cache").string();
  return DefaultPath();
}

std::string CacheFolder::SubFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(Path()) / name;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return {};
  return folder.string();
}

}  // namespace engine
