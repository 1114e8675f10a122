// The economy's stored records (coins, the owned hats and animals, the worn hat, the gift progress): any
// stored text reads as a value or fails with a FormatError, and a value read is written back as itself.
// The first byte picks the record.
#include <cstdlib>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "fuzz_input.hpp"
#include "fuzz_store.hpp"
#include "persistence/da.hpp"
#include "persistence/da_object_set.hpp"
#include "ui/gift_progress.hpp"

namespace {

template <class T>
void RoundTrip(const char* key, T def) {
  pinlock::DAObject<T> record(fuzz::Store(), key, def);
  const T value = record.Value();
  record.Set(value);
  if (!(pinlock::DAObject<T>(fuzz::Store(), key, def).Value() == value)) std::abort();
}

template <class T>
void OwnedSet(const char* key, T def, T added) {
  pinlock::DAObjectSet<T> owned(fuzz::Store(), key, def);
  const auto before = owned.Items();
  owned.Add(added);
  pinlock::DAObjectSet<T> again(fuzz::Store(), key, def);
  if (!again.Contain(added) || again.Items().size() < before.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 5) {
      case 0:
        if (fuzz::Plant("progression", text)) RoundTrip("progression", pinlock::GiftProgressData{});
        break;
      case 1:
        if (fuzz::Plant("hatactive", text)) RoundTrip("hatactive", pinlock::Hat::hat9);
        break;
      case 2:
        if (fuzz::Plant("hatbuyed", text)) OwnedSet("hatbuyed", pinlock::Hat::hat9, pinlock::Hat::hat0None);
        break;
      case 3:
        if (fuzz::Plant("animalbuyed", text)) OwnedSet("animalbuyed", pinlock::AnimalId::none, pinlock::AnimalId::owl);
        break;
      default:
        // Coins are a plain integer: a text that is not one is a FormatError, never a number.
        fuzz::Store().SetRawString("coins", text, pinlock::DataType::Integer);
        (void)pinlock::DAInt(fuzz::Store(), "coins", 0).Value();
        break;
    }
  } catch (const pinlock::FormatError&) {
  }
  return 0;
}
