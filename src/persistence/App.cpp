/*
 * Wires the JSON text converters for the saved game and for the settings to the repositories that
 * use them, and gives every caller the same finished set.
 */
#include "persistence/App.h"

#include "persistence/JsonTextDeserializer.h"
#include "persistence/JsonTextSerializer.h"
#include "persistence/SavedGameDataFileRepository.h"
#include "persistence/UISettingsPreferenceRepository.h"

namespace {

App::ServiceProvider Build() {
  using namespace Quillfen::Lib::Serialization::Json;
  using namespace Quillfen::VestralBlock::Persistence;
  App::ServiceProvider p;
  p.savedGameDataDeserializer = std::make_shared<JsonTextDeserializer<SavedGameData>>();
  p.savedGameDataSerializer = std::make_shared<JsonTextSerializer<SavedGameData>>();
  // The repository receives the two converters stored just above, so they must exist first; made
  // earlier, it would be handed null pointers.
  p.savedGameDataRepository =
      std::make_shared<SavedGameDataFileRepository>(p.savedGameDataDeserializer, p.savedGameDataSerializer);
  p.uiSettingsDeserializer = std::make_shared<JsonTextDeserializer<UISettings>>();
  p.uiSettingsSerializer = std::make_shared<JsonTextSerializer<UISettings>>();
  p.uiSettingsRepository =
      std::make_shared<UISettingsPreferenceRepository>(p.uiSettingsDeserializer, p.uiSettingsSerializer);
  return p;
}

}  // namespace

const App::ServiceProvider& App::serviceProvider() {
  // A function-local static runs Build on the first call only, even when several threads arrive
  // together.
  static const ServiceProvider provider = Build();
  return provider;
}
