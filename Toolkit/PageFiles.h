// The page files of a cached list (a feed, a wall, a member's posts): page n of a folder is the
// JSON text "<n>.txt", written atomically, and a refresh removes every ".txt" of the folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"

namespace pagefiles {

// The room left behind a page's text by read, zeroed: a JSON parser that reads blocks past the
// end parses the text where it is instead of a padded copy of it.
constexpr std::size_t kSpare = 64;
// The bytes of page `number` of `dir`, with kSpare bytes of capacity behind them; nullopt when
// `dir` is "" or the file is missing.
std::optional<std::string> read(const std::string& dir, int number);
// Writes `page` as page `number` of `dir`; false for "" or a failed write.
bool write(const std::string& dir, int number, const base::Value& page);
// Removes every page of `dir` (nothing for "" or a missing folder).
void deleteAll(const std::string& dir);

}  // namespace pagefiles
