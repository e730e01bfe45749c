#pragma once
// Where the saved game is stored, by key.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SavedGameData.h"

namespace Quillfen::VestralBlock::Persistence {

class ISavedGameDataRepository {
 public:
  virtual ~ISavedGameDataRepository() = default;
  // The stored record; none when nothing (or an empty text) is stored. Throws
  // StorageUnreadable when something is stored that may not be read, and another error when
  // the stored text is not a saved game.
  virtual std::optional<SavedGameData> GetSavedGameData(std::string_view key) = 0;
  // Stores the record whole; throws when it cannot be written (the old record then stays).
  virtual void PutSavedGameData(std::string_view key, const SavedGameData& item) = 0;
  // The text PutSavedGameData would store.
  virtual std::string GetSaveString(const SavedGameData& item) = 0;
  // Moves the stored text that could not be read aside, so that the next save cannot
  // destroy it. Returns where it went; none when nothing was stored or it could not be kept.
  virtual std::optional<std::string> KeepUnreadable(std::string_view key) = 0;
  // Why records cannot be stored at all just now (a folder the game may not write), or none.
  virtual std::optional<std::string> WriteProblem() { return std::nullopt; }
};

}  // namespace Quillfen::VestralBlock::Persistence
