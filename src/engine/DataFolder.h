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
  // True when something (a file, a folder, a link, even one to nothing) has this name.
  static bool Occupied(std::string_view name);
  // Whole-file read; none when the file is missing or unreadable.
  static std::optional<std::string> ReadText(std::string_view name);
  // Whole-file read that tells a missing file from one that is there but cannot be read.
  // None with an empty `problem` when nothing has the name; none with the system's reason
  // in `problem` ("saved.json: Permission denied", "saved.json: Is a directory") when it
  // cannot be read. A link is followed; a link to nothing cannot be read.
  static std::optional<std::string> ReadExisting(std::string_view name, std::string& problem);
  // Whole-file read of a file anywhere (a layout, a script); none when it is missing, not a
  // regular file, or cannot be read.
  static std::optional<std::string> ReadFileAt(const std::string& path);
  // Atomic whole-file write. Returns false (and logs why) when it fails; the old file is then kept.
  // A file that is replaced keeps its permissions (and, for root, its owner); a new file gets
  // the usual ones (0666 less the umask). A link to a file is written through: the link stays.
  // A name held by a folder or by a link to nothing is refused, never replaced.
  [[nodiscard]] static bool WriteText(std::string_view name, std::string_view text);
  // Atomic write of a file at any path (same rules as WriteText).
  [[nodiscard]] static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  static bool Remove(std::string_view name);
  // Deletes the temporary files that writes cut short by a crash left in the folder. Called at
  // start-up: with a readable saved game the next write, which would clear them, may never come.
  // Returns how many went.
  static int ClearTemporaries();
  // Why files cannot be written in the folder ("<folder>: Permission denied"), or none when a
  // file can be created there. Tries by creating and removing a temporary file.
  static std::optional<std::string> WriteProblem();
  // Renames a file inside the folder; false if it fails.
  static bool Rename(std::string_view from, std::string_view to);
};

}  // namespace engine
