#pragma once
// The per-user data folder where the saved game, the preferences and the log live, and
// whole-file reads and writes inside it. Writes are atomic: a temporary file in the same
// folder is written, flushed to disk and renamed over the old one, so a crash leaves the
// old or the new file, never a torn one.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // The folder in use (created when set). Defaults to the platform's per-user folder.
  static const std::string& Path();
  // Uses this folder instead (the --data-dir option, tests). Returns false if it cannot be created.
  [[nodiscard]] static bool SetPath(const std::string& path);
  // The platform's per-user folder for this game (for example ~/.local/share/Quillfen/VestralBlock/).
  static std::string DefaultPath();
  // Path of a file in the folder. The name must be a plain file name (no folder parts).
  static std::string FilePath(std::string_view name);

  static bool Exists(std::string_view name);
  // Whole-file read; none when the file is missing or unreadable.
  static std::optional<std::string> ReadText(std::string_view name);
  // Whole-file read of a file anywhere (a layout, a script); none when it is missing, not a
  // regular file, or cannot be read.
  static std::optional<std::string> ReadFileAt(const std::string& path);
  // Atomic whole-file write. Returns false (and logs why) when it fails; the old file is then kept.
  [[nodiscard]] static bool WriteText(std::string_view name, std::string_view text);
  // Atomic write of a file at any path (same rules as WriteText).
  [[nodiscard]] static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  static bool Remove(std::string_view name);
  // Renames a file inside the folder; false if it fails.
  static bool Rename(std::string_view from, std::string_view to);
};

}  // namespace engine
