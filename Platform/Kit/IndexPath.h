// ui::IndexPath: a (section, row) pair naming a row of a table. A plain value: compared by
// section first, then row, so sorted index paths follow the table from top to bottom.
#pragma once

#include <compare>
#include <cstddef>
#include <string>

namespace ui {

struct IndexPath {
  std::size_t section = 0;
  std::size_t row = 0;

  constexpr IndexPath() = default;
  constexpr IndexPath(std::size_t s, std::size_t r) : section(s), row(r) {}
  // The phone's constructor order: row first, then section.
  static constexpr IndexPath forRow(std::size_t row, std::size_t section) {
    return IndexPath(section, row);
  }

  friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
  friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;
  // -1, 0 or 1, as a comparator result.
  int compare(const IndexPath& other) const {
    auto c = *this <=> other;
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }

  // "{section, row}" for logs.
  std::string description() const;
};

}  // namespace ui
