// An address-book file: reading it never crashes, every person read back has only texts no
// longer than the input, and a modification time is a number that was in it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/AddressBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& person : base::AddressBook::parse(text)) {
    for (const auto& phone : person.phones) {
      if (phone.size() > size) std::abort();
    }
    for (const auto* part : {&person.name, &person.firstName, &person.middleName, &person.lastName}) {
      if (part->size() > size) std::abort();
    }
    if (person.modificationDate && std::isnan(*person.modificationDate)) std::abort();
  }
  return 0;
}
