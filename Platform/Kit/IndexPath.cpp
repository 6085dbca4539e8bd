/*
 * Spells an index path section first: IndexPath(2, 5) gives "{2, 5}".
 */
#include "Platform/Kit/IndexPath.h"

namespace ui {

std::string IndexPath::description() const {
  return "{" + std::to_string(section) + ", " + std::to_string(row) + "}";
}

}  // namespace ui
