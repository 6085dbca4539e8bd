// The paging state of one server list, filed by the list's URL key in the request engine.
//
// Mark paging reads "after" (newest mark) and "before" (oldest mark) from replies and sets
// `all` once the list has no older entries; page-number paging keeps the page to continue
// from in `index`. A new state holds 0 and false everywhere.
//
// The engine changes a state only under its paging lock, so a state may be shared between
// the table and the code that moves it.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Base/Object.h"

class URLRange : public base::Object {
 public:
  URLRange() = default;

  std::int64_t before = 0;  // oldest mark read so far: replaces "before=0"
  std::int64_t after = 0;   // newest mark read so far: replaces "after=0"
  bool all = false;         // read to its end: an older-entries request is not sent
  std::int64_t limit = 0;   // page size of the list's last request
  std::int64_t index = 0;   // page to continue from: "index=-1" asks for index + 1

  std::string description() const override;
};
