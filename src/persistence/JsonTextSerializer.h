#pragma once
// The JSON writer behind the saved game and the settings (text form in JsonRecords.h).
#include "persistence/ISerializer.h"
#include "persistence/JsonRecords.h"

namespace Quillfen::Lib::Serialization::Json {

template <class T>
class JsonTextSerializer final : public ISerializer<T> {
 public:
  std::string Serialize(const T& item) const override { return JsonRecords::Write(item); }
};

}  // namespace Quillfen::Lib::Serialization::Json
