#include "engine/CacheFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/DataFolder.h"

namespace engine {

std::string CacheFolder::DefaultPath() {
  // A relative XDG_CACHE_HOME is to be ignored; without a home there is no cache at all
  // (never one in whatever the current folder happens to be).
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.cache";
  if (base.empty()) return {};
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
  if (Path().empty()) return {};
  const std::filesystem::path folder = std::filesystem::path(Path()) / name;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return {};
  return folder.string();
}

}  // namespace engine
