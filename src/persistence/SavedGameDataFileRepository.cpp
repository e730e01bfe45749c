/*
 * Maps a key to one JSON file in the data folder and passes its text through the injected
 * deserializer and serializer. Reading tells three cases apart: an empty result for no file, an
 * exception for a file that may not be read, and otherwise whatever the deserializer makes of the
 * text. KeepUnreadable moves the live file to a free name, after which the key has no file until
 * the next put.
 */
#include "persistence/SavedGameDataFileRepository.h"

#include <stdexcept>
#include <utility>

#include "engine/DataFolder.h"
#include "persistence/StorageUnreadable.h"
#include "persistence/UnreadableCopy.h"

namespace Quillfen::VestralBlock::Persistence {

SavedGameDataFileRepository::SavedGameDataFileRepository(
    std::shared_ptr<const Lib::Serialization::IDeserializer<SavedGameData>> deserializer,
    std::shared_ptr<const Lib::Serialization::ISerializer<SavedGameData>> serializer)
    : deserializer_(std::move(deserializer)), serializer_(std::move(serializer)) {}

std::string SavedGameDataFileRepository::GetFileName(std::string_view key) { return std::string(key) + ".json"; }

std::string SavedGameDataFileRepository::GetFilePath(std::string_view key) {
  return engine::DataFolder::FilePath(GetFileName(key));
}

std::optional<SavedGameData> SavedGameDataFileRepository::GetSavedGameData(std::string_view key) {
  std::string problem;
  std::optional<std::string> text = engine::DataFolder::ReadExisting(GetFileName(key), problem);
  // Checked before the text, so that a file which is there but cannot be read is not reported as
  // absent, which a caller could take for a new game.
  if (!problem.empty()) throw StorageUnreadable(problem);
  if (!text) return std::nullopt;
  return deserializer_->Deserialize(*text);
}

void SavedGameDataFileRepository::PutSavedGameData(std::string_view key, const SavedGameData& item) {
  // A failed write is thrown with the full path, so a normal return means the data folder reported
  // success.
  if (!engine::DataFolder::WriteText(GetFileName(key), GetSaveString(item)))
    throw std::runtime_error("cannot write " + GetFilePath(key));
}

std::string SavedGameDataFileRepository::GetSaveString(const SavedGameData& item) {
  return serializer_->Serialize(item);
}

std::optional<std::string> SavedGameDataFileRepository::WriteProblem() { return engine::DataFolder::WriteProblem(); }

// An empty result means that nothing was moved, either because no file exists or because the
// rename failed. On success the result is the new name inside the data folder, not a full path:
// key "a" gives "a.json.unreadable-" and the time stamp.
std::optional<std::string> SavedGameDataFileRepository::KeepUnreadable(std::string_view key) {
  std::string name = GetFileName(key);
  if (!engine::DataFolder::Exists(name)) return std::nullopt;
  std::string keep = UnreadableCopy::FreeName(name);
  if (!engine::DataFolder::Rename(name, keep)) return std::nullopt;
  return keep;
}

}  // namespace Quillfen::VestralBlock::Persistence
