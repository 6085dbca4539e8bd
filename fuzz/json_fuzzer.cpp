// JSON text -> Value -> JSON text: the reader never crashes, and what it accepts the writer
// writes, and the written text reads back to an equal value. A parsed reply is read in place
// from its tree; reading it, copying it and turning its nodes into mutable containers must all
// agree with each other. A text parsed in place (a string with room past its end, which here
// holds the text again) reads as its padded copy does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Reads every element through the accessors and checks that the visits and lookups agree.
void walk(const base::Value& value, int depth) {
  if (depth > 64) return;
  if (value.isArray()) {
    std::size_t i = 0;
    value.forEachItem([&](const base::Value& item) {
      check(value[i] == item);
      walk(item, depth + 1);
      ++i;
    });
    check(i == value.count());
    check(value[i].isNil());
  } else if (value.isDictionary()) {
    std::size_t n = 0;
    value.forEachEntry([&](std::string_view key, const base::Value& item) {
      check(value[key] == item);
      walk(item, depth + 1);
      ++n;
    });
    check(n == value.count());
  }
}

// Turns the containers along the first elements into mutable ones, as a caller that changes
// something would.
void makeMutable(const base::Value& value, int depth) {
  if (depth > 64) return;
  if (value.isArray()) {
    check(value.arrayRef() != nullptr);
    if (value.count() > 0) makeMutable(value[0], depth + 1);
  } else if (value.isDictionary()) {
    check(value.dictionaryRef() != nullptr);
    value.forEachEntry([&](std::string_view, const base::Value& item) { makeMutable(item, depth + 1); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string held;
  held.reserve(2 * size + 64);
  held.append(text).append(text).append(64, ' ');
  held.resize(size);
  check(base::Json::parse(held) == base::Json::parse(text));
  for (bool fragment : {false, true}) {
    const base::Value value = fragment ? base::Json::parseFragment(text) : base::Json::parse(text);
    if (value.isNil()) continue;
    walk(value, 0);
    bool ok = false;
    const std::string written = base::Json::write(value, &ok);
    if (!ok) continue;  // e.g. a fragment the writer does not take at the top
    const base::Value again =
        fragment ? base::Json::parseFragment(written) : base::Json::parse(written);
    check(again == value);
    const base::Value deep = value.deepCopy();
    check(deep == value);
    makeMutable(value, 0);
    check(value == deep);
    check(base::Json::write(value) == written);
    check(value.description() == deep.description());
    base::Json::writePretty(value);
  }
  return 0;
}
