#pragma once
// Turns a record into its stored text.
#include <string>

namespace Quillfen::Lib::Serialization {

template <class T>
class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual std::string Serialize(const T& item) const = 0;
};

}  // namespace Quillfen::Lib::Serialization
