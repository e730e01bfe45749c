#include "engine/ArtCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/CacheFolder.h"

namespace engine {
namespace {

std::optional<std::string>& FolderSetting() {
  static std::optional<std::string> folder;
  return folder;
}

// The folder whose older builds' pictures this run has cleared (once per folder).
std::string& PrunedFolder() {
  static std::string folder;
  return folder;
}

// The player's cache, the one the level thumbnails use too. Art is keyed by the build, so
// it stays in the player's cache also for runs with a data folder of their own.
std::string DefaultFolder() {
  const std::string base = CacheFolder::DefaultPath();
  return base.empty() ? std::string() : base + "/art";
}

// What identifies this build: the program file's size and time. A rebuilt game (whose art
// code may have changed) never reads what an older one wrote.
const std::string& BuildId() {
  static const std::string id = [] {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return std::string(VB_VERSION);
    return std::string(VB_VERSION) + "/" + std::to_string(st.st_size) + "/" + std::to_string(st.st_mtime);
  }();
  return id;
}

uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

constexpr char kMagic[8] = {'V', 'B', 'A', 'R', 'T', '1', '\n', '\0'};
struct Header {
  char magic[8];
  int32_t width, height, filter, reserved;
  uint64_t keyHash;
};

std::shared_ptr<Texture> Read(const std::string& path, uint64_t keyHash) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  Header h{};
  std::shared_ptr<Texture> t;
  if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.keyHash == keyHash &&
      h.width > 0 && h.height > 0 && h.width <= 8192 && h.height <= 8192 && (h.filter == 0 || h.filter == 1)) {
    auto tex = Texture::Create(h.width, h.height);
    tex->filter = h.filter == 1 ? TextureFilter::Nearest : TextureFilter::Linear;
    auto& px = tex->pixels();
    if (std::fread(px.data(), sizeof(Rgba8), px.size(), f) == px.size() && std::fgetc(f) == EOF) t = tex;
  }
  std::fclose(f);
  return t;
}

// A build's own subfolder of the cache.
std::string BuildFolder() {
  char name[20];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv(BuildId())));
  return ArtCache::Folder() + "/" + name;
}

}  // namespace

void ArtCache::PruneOtherBuilds(std::chrono::hours unusedFor) {
  namespace fs = std::filesystem;
  if (Folder().empty()) return;
  const fs::path own = fs::path(BuildFolder()).filename();
  const auto cutoff = fs::file_time_type::clock::now() - unusedFor;
  std::error_code ec;
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    const fs::path& p = it->path();
    if (it->is_symlink(e)) continue;
    const std::string name = p.filename().string();
    if (it->is_directory(e)) {
      // Another build's pictures (a folder named by its 16-digit hash), not written for a
      // while (another copy of the game in use now keeps its own); nothing else is touched.
      const bool buildFolder = name.size() == 16 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
      if (buildFolder && p.filename() != own && fs::last_write_time(p, e) < cutoff && !e) fs::remove_all(p, e);
    } else if (p.extension() == ".art" || name.find(".art.tmp") != std::string::npos) {
      fs::remove(p, e);  // pictures kept before builds had folders of their own
    }
  }
}

const std::string& ArtCache::Folder() {
  auto& f = FolderSetting();
  if (!f) f = DefaultFolder();
  return *f;
}

void ArtCache::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }

std::string ArtCache::FileFor(const std::string& key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.art", static_cast<unsigned long long>(Fnv(BuildId() + "\n" + key)));
  return BuildFolder() + "/" + name;
}

std::shared_ptr<Texture> ArtCache::GetOrMake(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make) {
  if (Folder().empty()) return make();
  const uint64_t keyHash = Fnv(key);
  const std::string path = FileFor(key);
  if (auto t = Read(path, keyHash)) return t;
  auto t = make();
  if (!t) return t;
  std::error_code ec;
  // A build that makes pictures is new here (or its pictures were lost): the first time,
  // clear what older builds left, so updates do not pile up pictures nobody reads.
  if (PrunedFolder() != Folder()) {
    PrunedFolder() = Folder();
    PruneOtherBuilds(kUnusedBuildAge);
  }
  std::filesystem::create_directories(BuildFolder(), ec);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = t->width();
  h.height = t->height();
  h.filter = t->filter == TextureFilter::Nearest ? 1 : 0;
  h.keyHash = keyHash;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(t->pixels().data()), t->pixels().size() * sizeof(Rgba8));
  // A whole file or none: written aside, then renamed over. No cache this time is no harm.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) == 0 && ok) std::filesystem::rename(tmp, path, ec);
    else ec = std::make_error_code(std::errc::io_error);
    if (ec) std::filesystem::remove(tmp, ec);
  }
  return t;
}

}  // namespace engine
