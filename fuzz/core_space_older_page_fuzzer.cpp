// An older page of a personal timeline as the server sends it: the page reads whether it holds
// posts, whether it is the last one and its next cursor, from any reply, without failing; a
// page without posts never moves the cursor, and a cursor is one of the two places it is read
// from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(std::string(input));
  const SpaceViewController::OlderPage page = SpaceViewController::readOlderPage(reply);
  if (!page.hasMessages) {
    if (!page.nextCursor.empty() || page.noMoreData) std::abort();
    return 0;
  }
  const base::Value space = reply["myspace"];
  const base::Value messages = space["messages"];
  if (!messages.isArray() || messages.count() == 0) std::abort();
  if (!page.nextCursor.empty()) {
    const base::Value before = space["before"];
    const base::Value last = messages[messages.count() - 1].valueForKeyPath("content.time");
    const std::string expected = before.isPresent() ? before.description() : last.description();
    if (page.nextCursor != expected) std::abort();
  }
  return 0;
}
