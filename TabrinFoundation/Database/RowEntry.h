// One entry of a row as a parser hands it out to a list save: its key and its value, a text by
// view or any other value. The parser keeps the text's bytes (and the key's) alive while the
// row is read, so a text read from a reply is copied once, into the list.
#pragma once

#include <string_view>

#include "Platform/Base/Value.h"

struct RowEntry {
  std::string_view key;
  std::string_view text;  // the value when isText
  base::Value value;      // the value otherwise
  bool isText = false;

  // The value as a Value of its own.
  base::Value get() const { return isText ? base::Value(text) : value; }
};
