#pragma once
// Where the settings are stored, by key.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/UISettings.h"

namespace Quillfen::VestralBlock::Persistence {

class IUISettingsRepository {
 public:
  virtual ~IUISettingsRepository() = default;
  // The stored settings; none when the entry is missing or empty. Throws StorageUnreadable
  // when the store is there but may not be read, another error when the text is not settings.
  virtual std::optional<UISettings> GetUISettings(std::string_view key) = 0;
  virtual void PutUISettings(std::string_view key, const UISettings& item) = 0;
  // Copies the stored text that could not be read aside (see ISavedGameDataRepository).
  virtual std::optional<std::string> KeepUnreadable(std::string_view key) = 0;
  // Why settings cannot be stored at all just now, or none.
  virtual std::optional<std::string> WriteProblem() { return std::nullopt; }
};

}  // namespace Quillfen::VestralBlock::Persistence
