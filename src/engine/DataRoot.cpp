/*
 * Settles which folder holds the marker file and builds paths inside it. The choice is kept in one
 * process-wide State that Path fills on first use by trying each candidate in order, unless
 * SetPath has already fixed it. An executable folder set after that first search has no effect on
 * it until Find or Reset is called.
 */
#include "engine/DataRoot.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

struct State {
  std::string path;
  std::string executableFolder;
  bool searched = false;
};

State& S() {
  static State s;
  return s;
}

bool Holds(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / DataRoot::kMarker, ec);
}

std::string ExecutableFolder() {
  if (!S().executableFolder.empty()) return S().executableFolder;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

const std::string& DataRoot::Path() {
  State& s = S();
  // A search that finds nothing also sets searched, so later calls return the empty string without
  // going back to the disk.
  if (s.path.empty() && !s.searched) {
    std::vector<std::string> looked;
    Find(looked);
  }
  return s.path;
}

std::string DataRoot::File(const std::string& relative) { return (std::filesystem::path(Path()) / relative).string(); }

bool DataRoot::SetPath(const std::string& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "the data folder " + folder + " does not exist";
    return false;
  }
  if (!Holds(folder)) {
    error = "the data folder " + folder + " holds no " + kMarker;
    return false;
  }
  S().path = std::filesystem::absolute(folder, ec).lexically_normal().string();
  // On an error absolute returns an empty path, so the folder is then kept as it was given.
  if (ec) S().path = folder;
  S().searched = true;
  return true;
}

void DataRoot::SetExecutableFolder(const std::string& folder) { S().executableFolder = folder; }

std::vector<std::string> DataRoot::Candidates() {
  std::vector<std::string> out;
  const std::string exe = ExecutableFolder();
  if (!exe.empty()) {
    out.push_back((std::filesystem::path(exe) / "data").lexically_normal().string());
    out.push_back((std::filesystem::path(exe) / ".." / "share" / "vestral-block").lexically_normal().string());
  }
#ifdef VB_INSTALL_DATADIR
  const std::string installed = VB_INSTALL_DATADIR;
  bool seen = false;
  // An install under /usr gives /usr/bin/../share/vestral-block, normalised to
  // /usr/share/vestral-block; the compiled-in folder is left out when it is spelled the same.
  for (const auto& c : out) seen = seen || c == installed;
  if (!seen) out.push_back(installed);
#endif
  return out;
}

bool DataRoot::Find(std::vector<std::string>& looked) {
  State& s = S();
  s.searched = true;
  for (const auto& c : Candidates()) {
    looked.push_back(c);
    if (Holds(c)) {
      s.path = c;
      return true;
    }
  }
  return false;
}

void DataRoot::Reset() { S() = State{}; }

}  // namespace engine
