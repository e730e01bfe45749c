#pragma once
// The JSON reader behind the saved game and the settings (text form in JsonRecords.h).
#include "persistence/IDeserializer.h"
#include "persistence/JsonRecords.h"

namespace Quillfen::Lib::Serialization::Json {

template <class T>
class JsonTextDeserializer final : public IDeserializer<T> {
 public:
  std::optional<T> Deserialize(std::string_view from) const override { return JsonRecords::Read<T>(from); }
};

}  // namespace Quillfen::Lib::Serialization::Json
