#pragma once
// A stored record that is there but may not be read: no permission, a folder where the file
// should be, a link to a missing file. Unlike a damaged text this says nothing about what the
// file holds, so it is never moved aside nor written over; the game runs without saving.
#include <stdexcept>

namespace Quillfen::VestralBlock::Persistence {

class StorageUnreadable final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Quillfen::VestralBlock::Persistence
