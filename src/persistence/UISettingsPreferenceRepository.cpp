/*
 * Stores the settings as serialized text under a preference key and reads them back through the
 * injected deserializer. Problems of the preference store surface as StorageUnreadable before any
 * entry is looked at. KeepUnreadable puts a copy of the entry's text in a file of the data folder.
 */
#include "persistence/UISettingsPreferenceRepository.h"

#include <utility>

#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "persistence/StorageUnreadable.h"
#include "persistence/UnreadableCopy.h"

namespace Quillfen::VestralBlock::Persistence {

UISettingsPreferenceRepository::UISettingsPreferenceRepository(
    std::shared_ptr<const Lib::Serialization::IDeserializer<UISettings>> deserializer,
    std::shared_ptr<const Lib::Serialization::ISerializer<UISettings>> serializer)
    : deserializer_(std::move(deserializer)), serializer_(std::move(serializer)) {}

std::optional<UISettings> UISettingsPreferenceRepository::GetUISettings(std::string_view key) {
  // Asked first, so that a store that could not be read is not mistaken for one without this
  // entry.
  if (std::optional<std::string> problem = engine::Preferences::ReadProblem()) throw StorageUnreadable(*problem);
  // A missing key has no branch of its own: whatever GetString gives for it goes to the
  // deserializer, which decides the result.
  return deserializer_->Deserialize(engine::Preferences::GetString(key));
}

void UISettingsPreferenceRepository::PutUISettings(std::string_view key, const UISettings& item) {
  engine::Preferences::SetString(key, serializer_->Serialize(item));
}

std::optional<std::string> UISettingsPreferenceRepository::WriteProblem() { return engine::DataFolder::WriteProblem(); }

std::optional<std::string> UISettingsPreferenceRepository::KeepUnreadable(std::string_view key) {
  if (!engine::Preferences::HasKey(key)) return std::nullopt;
  std::string keep = UnreadableCopy::FreeName(key);
  // This is a copy, not a move: the preference entry keeps its text until the next PutUISettings.
  // An empty result means that there was no entry or that the copy could not be written.
  if (!engine::DataFolder::WriteText(keep, engine::Preferences::GetString(key))) return std::nullopt;
  return keep;
}

}  // namespace Quillfen::VestralBlock::Persistence
