#pragma once
// Hands out the storage back-ends: six singletons made once, at first use, in this order:
// the saved game's deserializer, serializer and file repository, then the settings'
// deserializer, serializer and preference repository.
#include <memory>

#include "persistence/IDeserializer.h"
#include "persistence/ISavedGameDataRepository.h"
#include "persistence/ISerializer.h"
#include "persistence/IUISettingsRepository.h"

class App {
 public:
  struct ServiceProvider {
    std::shared_ptr<const Quillfen::Lib::Serialization::IDeserializer<SavedGameData>> savedGameDataDeserializer;
    std::shared_ptr<const Quillfen::Lib::Serialization::ISerializer<SavedGameData>> savedGameDataSerializer;
    std::shared_ptr<Quillfen::VestralBlock::Persistence::ISavedGameDataRepository> savedGameDataRepository;
    std::shared_ptr<const Quillfen::Lib::Serialization::IDeserializer<UISettings>> uiSettingsDeserializer;
    std::shared_ptr<const Quillfen::Lib::Serialization::ISerializer<UISettings>> uiSettingsSerializer;
    std::shared_ptr<Quillfen::VestralBlock::Persistence::IUISettingsRepository> uiSettingsRepository;
  };

  static const ServiceProvider& serviceProvider();
};
