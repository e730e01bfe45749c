// Feeds arbitrary bytes to the saved-game reader. The reader may refuse a text (it throws,
// and the profile then keeps the file and starts anew) but must never crash; a text it
// accepts must repair into a record whose own text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <string_view>

#include "persistence/JsonRecords.h"
#include "persistence/Profile.h"
#include "persistence/SavedGameData.h"
#include "persistence/UISettings.h"

using Quillfen::Lib::Serialization::Json::JsonRecords;

namespace {

template <class T>
void Check(std::string_view text, void (*repair)(T&)) {
  std::optional<T> record;
  try {
    record = JsonRecords::Read<T>(text);
  } catch (const std::exception&) {
    return;
  }
  if (!record) return;
  repair(*record);
  std::string written = JsonRecords::Write(*record);
  std::optional<T> again = JsonRecords::Read<T>(written);
  if (!again || JsonRecords::Write(*again) != written) {
    std::fprintf(stderr, "the written text does not read back: %s\n", written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Check<SavedGameData>(text, &Profile::RepairSaveGameData);
  Check<UISettings>(text, &Profile::RepairUISettings);
  return 0;
}
