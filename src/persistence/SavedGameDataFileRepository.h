#pragma once
// The saved game as a file "<key>.json" in the data folder, replaced atomically on every
// save (a temporary file beside it, flushed, then renamed), so a crash during a save
// leaves the old or the new file, never a torn one.
#include <memory>

#include "persistence/IDeserializer.h"
#include "persistence/ISavedGameDataRepository.h"
#include "persistence/ISerializer.h"

namespace Quillfen::VestralBlock::Persistence {

class SavedGameDataFileRepository final : public ISavedGameDataRepository {
 public:
  SavedGameDataFileRepository(std::shared_ptr<const Lib::Serialization::IDeserializer<SavedGameData>> deserializer,
                              std::shared_ptr<const Lib::Serialization::ISerializer<SavedGameData>> serializer);

  // The file's path: the data folder joined with key + ".json".
  static std::string GetFilePath(std::string_view key);
  // The file's name inside the data folder.
  static std::string GetFileName(std::string_view key);

  std::optional<SavedGameData> GetSavedGameData(std::string_view key) override;
  void PutSavedGameData(std::string_view key, const SavedGameData& item) override;
  std::string GetSaveString(const SavedGameData& item) override;
  std::optional<std::string> KeepUnreadable(std::string_view key) override;
  std::optional<std::string> WriteProblem() override;

 private:
  std::shared_ptr<const Lib::Serialization::IDeserializer<SavedGameData>> deserializer_;
  std::shared_ptr<const Lib::Serialization::ISerializer<SavedGameData>> serializer_;
};

}  // namespace Quillfen::VestralBlock::Persistence
