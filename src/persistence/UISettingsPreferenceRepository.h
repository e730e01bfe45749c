#pragma once
// The settings as the text value of a preference entry (the store writes itself).
#include <memory>

#include "persistence/IDeserializer.h"
#include "persistence/ISerializer.h"
#include "persistence/IUISettingsRepository.h"

namespace Quillfen::VestralBlock::Persistence {

class UISettingsPreferenceRepository final : public IUISettingsRepository {
 public:
  UISettingsPreferenceRepository(std::shared_ptr<const Lib::Serialization::IDeserializer<UISettings>> deserializer,
                                 std::shared_ptr<const Lib::Serialization::ISerializer<UISettings>> serializer);

  std::optional<UISettings> GetUISettings(std::string_view key) override;
  void PutUISettings(std::string_view key, const UISettings& item) override;
  // Writes the entry's text to "<key>.unreadable-<date-time>" in the data folder.
  std::optional<std::string> KeepUnreadable(std::string_view key) override;
  // The preference file lives in the data folder: the folder's problem, if any.
  std::optional<std::string> WriteProblem() override;

 private:
  std::shared_ptr<const Lib::Serialization::IDeserializer<UISettings>> deserializer_;
  std::shared_ptr<const Lib::Serialization::ISerializer<UISettings>> serializer_;
};

}  // namespace Quillfen::VestralBlock::Persistence
