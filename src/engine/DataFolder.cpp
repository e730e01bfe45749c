#include "engine/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string& CurrentPath() {
  static std::string path;
  return path;
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Only plain names are taken: a name never reaches outside the folder.
bool IsPlainName(std::string_view n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
         n.find('\0') == std::string_view::npos;
}
}  // namespace

std::string DataFolder::DefaultPath() {
  // Same place SDL's per-user preference path uses on Linux.
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  return base + "/Quillfen/VestralBlock";
}

const std::string& DataFolder::Path() {
  std::string& p = CurrentPath();
  if (p.empty()) {
    p = DefaultPath();
    if (!EnsureFolder(p)) Log::Warning("Cannot create the data folder " + p);
  }
  return p;
}

bool DataFolder::SetPath(const std::string& path) {
  if (path.empty() || !EnsureFolder(path)) return false;
  std::error_code ec;
  CurrentPath() = fs::absolute(path, ec).lexically_normal().string();
  if (ec) CurrentPath() = path;
  return true;
}

std::string DataFolder::FilePath(std::string_view name) {
  // A name with folder parts gets a placeholder; the file calls below refuse such names
  // outright, so two bad names never share one file.
  std::string n = IsPlainName(name) ? std::string(name) : "_invalid_name_";
  return (fs::path(Path()) / n).string();
}

bool DataFolder::Exists(std::string_view name) {
  if (!IsPlainName(name)) return false;
  std::error_code ec;
  return fs::is_regular_file(FilePath(name), ec);
}

std::optional<std::string> DataFolder::ReadFileAt(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  return ReadFileAt(FilePath(name));
}

bool DataFolder::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string tmpPrefix = "." + target.filename().string() + ".tmp-";
  // A write cut short by a crash leaves its temporary file behind; the game is the only
  // writer of its files, so any such leftover beside the target can go now.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(tmpPrefix, 0) == 0) fs::remove(it->path(), ec);
  }
  std::string tmpl = (folder / (tmpPrefix + "XXXXXX")).string();
  std::string buf = tmpl;
  int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    Log::Error("Cannot create a temporary file beside " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(buf.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(buf.c_str());
    Log::Error("Cannot write " + path + ": " + std::strerror(err));
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
  if (!IsPlainName(name)) {
    Log::Error("Cannot write \"" + std::string(name) + "\": not a plain file name in the data folder");
    return false;
  }
  return WriteFileAtomic(FilePath(name), text);
}

bool DataFolder::Remove(std::string_view name) {
  if (!IsPlainName(name)) return false;
  std::error_code ec;
  return fs::remove(FilePath(name), ec);
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainName(from) || !IsPlainName(to)) return false;
  std::error_code ec;
  fs::rename(FilePath(from), FilePath(to), ec);
  return !ec;
}

}  // namespace engine
