#pragma once
// Reads a record back from its stored text: none when the text holds no value; a text
// that is not a record of this kind throws (std::exception) with what was wrong.
#include <optional>
#include <string_view>

namespace Quillfen::Lib::Serialization {

template <class T>
class IDeserializer {
 public:
  virtual ~IDeserializer() = default;
  virtual std::optional<T> Deserialize(std::string_view from) const = 0;
};

}  // namespace Quillfen::Lib::Serialization
