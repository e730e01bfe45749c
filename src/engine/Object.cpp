/*
 * Gives each object a registry slot on construction and takes it back on destruction; the slot
 * freed last is reused first.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
  std::vector<uint32_t> freeList;
  size_t live = 0;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = R();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
    // push_back may have moved the array, so the pointer and count that Find reads are refreshed;
    // reusing a freed slot changes neither.
    slots_ = r.slots.data();
    slotCount_ = static_cast<uint32_t>(r.slots.size());
  }
  r.slots[index].object = this;
  // If {3, 1} dies, slot 3 is next handed out as {3, 2}.
  id_ = {index, r.slots[index].generation};
  static uint64_t nextSerial = 1;
  serial_ = nextSerial++;
  ++r.live;
}

Object::~Object() {
  Registry& r = R();
  Slot& s = r.slots[id_.index];
  s.object = nullptr;
  ++s.generation;  // every handle to the old object now misses
  r.freeList.push_back(id_.index);
  --r.live;
}

size_t Object::LiveCount() { return R().live; }

}  // namespace engine
