#pragma once
// Names for stored texts that could not be read and are kept beside the live file:
// "<file>.unreadable-<UTC date-time>", with "-2", "-3", ... when that name is taken.
#include <string>
#include <string_view>

namespace Quillfen::VestralBlock::Persistence {

class UnreadableCopy {
 public:
  // A name in the data folder not yet in use.
  static std::string FreeName(std::string_view fileName);
};

}  // namespace Quillfen::VestralBlock::Persistence
