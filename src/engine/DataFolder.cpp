#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {
#ifdef __EMSCRIPTEN__
// In a browser the folder lives in memory: the page copies it to its lasting storage
// (IndexedDB) after every change. A page without that copy keeps the files while it is open.
void PersistStorage() {
  EM_ASM({
    if (typeof Module.vbPersistStorage === "function") Module.vbPersistStorage();
  });
}
#endif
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

constexpr std::string_view kTmpMark = ".tmp-";
constexpr size_t kTmpSuffixLength = 6;

// ".<target name>.tmp-XXXXXX": what a write makes beside its target before the rename.
bool IsTemporaryName(std::string_view n) {
  if (n.size() < 1 + kTmpMark.size() + kTmpSuffixLength + 1 || n.front() != '.') return false;
  return n.substr(n.size() - kTmpSuffixLength - kTmpMark.size(), kTmpMark.size()) == kTmpMark;
}

// Opens a new temporary file "<prefix>XXXXXX" in the folder. The mode 0666 lets the umask
// decide, as for any file the program makes; mkstemp would always give 0600.
int CreateTemporary(const fs::path& folder, const std::string& prefix, std::string& path) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::minstd_rand gen(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (size_t i = 0; i < kTmpSuffixLength; ++i) suffix += kChars[gen() % (sizeof kChars - 1)];
    path = (folder / (prefix + suffix)).string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::string Reason(std::string_view name, int err) { return std::string(name) + ": " + std::strerror(err); }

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

bool DataFolder::Occupied(std::string_view name) {
  if (!IsPlainName(name)) return false;
  struct stat st {};
  return ::lstat(FilePath(name).c_str(), &st) == 0;
}

std::optional<std::string> DataFolder::ReadExisting(std::string_view name, std::string& problem) {
  problem.clear();
  if (!IsPlainName(name)) {
    problem = std::string(name) + ": not a plain file name in the data folder";
    return std::nullopt;
  }
  const std::string path = FilePath(name);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) problem = Reason(name, errno);
    return std::nullopt;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    problem = S_ISLNK(st.st_mode) && err == ENOENT ? std::string(name) + ": a link to a missing file" : Reason(name, err);
    return std::nullopt;
  }
  std::string text;
  if (::fstat(fd, &st) != 0) {
    problem = Reason(name, errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = Reason(name, EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    problem = std::string(name) + ": not a regular file";
  } else {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        problem = Reason(name, errno);
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!problem.empty()) return std::nullopt;
  return text;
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
  // A link to a file is written through, so the link stays and its file is replaced; a link
  // to nothing or a folder holds a place the game did not make, and is left alone.
  struct stat old {};
  bool replacing = false;
  if (::lstat(path.c_str(), &old) == 0) {
    if (S_ISLNK(old.st_mode)) {
      std::error_code lec;
      fs::path real = fs::canonical(target, lec);
      if (lec || ::stat(real.c_str(), &old) != 0) {
        Log::Error("Cannot write " + path + ": it is a link to a missing file");
        return false;
      }
      target = real;
    }
    if (S_ISDIR(old.st_mode)) {
      Log::Error("Cannot write " + path + ": " + std::strerror(EISDIR));
      return false;
    }
    replacing = S_ISREG(old.st_mode);
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string tmpPrefix = "." + target.filename().string() + std::string(kTmpMark);
  // A write cut short by a crash leaves its temporary file behind; the game is the only
  // writer of its files, so any such leftover beside the target can go now.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(tmpPrefix, 0) == 0 && IsTemporaryName(name)) fs::remove(it->path(), ec);
  }
  std::string tmp;
  int fd = CreateTemporary(folder, tmpPrefix, tmp);
  if (fd < 0) {
    Log::Error("Cannot create a temporary file beside " + target.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = true;
  int err = 0;
  if (replacing) {
    // The new file keeps what the player (or an administrator) set on the old one.
    if (::geteuid() == 0) (void)::fchown(fd, old.st_uid, old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
      err = errno;
      ok = false;
    }
  }
  if (ok && !(WriteAll(fd, bytes) && ::fsync(fd) == 0)) {
    err = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("Cannot write " + target.string() + ": " + std::strerror(err));
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  PersistStorage();  // the page's files live in memory until copied out
#endif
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
  const bool removed = fs::remove(FilePath(name), ec);
#ifdef __EMSCRIPTEN__
  if (removed) PersistStorage();
#endif
  return removed;
}

int DataFolder::ClearTemporaries() {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(Path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!IsTemporaryName(it->path().filename().string()) || !it->is_regular_file(fec)) continue;
    if (fs::remove(it->path(), fec)) ++removed;
  }
  return removed;
}

std::optional<std::string> DataFolder::WriteProblem() {
  const std::string& folder = Path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Reason(folder, errno);
  if (!S_ISDIR(st.st_mode)) return Reason(folder, ENOTDIR);
  std::string tmp;
  int fd = CreateTemporary(folder, ".write-check" + std::string(kTmpMark), tmp);
  if (fd < 0) return Reason(folder, errno);
  ::close(fd);
  ::unlink(tmp.c_str());
  return std::nullopt;
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
  if (!IsPlainName(from) || !IsPlainName(to)) return false;
  std::error_code ec;
  fs::rename(FilePath(from), FilePath(to), ec);
#ifdef __EMSCRIPTEN__
  if (!ec) PersistStorage();
#endif
  return !ec;
}

}  // namespace engine
