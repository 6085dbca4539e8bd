// A secure store's encoded item set, as read from its file or from the keyring item that holds
// it (any process of the user may write such an item): reading it never crashes, and what it
// reads encodes to a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/SecureStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto items = base::SecureStore::decode(text);
  if (!items) return 0;
  const auto again = base::SecureStore::decode(base::SecureStore::encode(*items));
  if (!again || *again != *items) std::abort();
  return 0;
}
