/*
 * Hands one shared PieceGraphExtension to the TabrinExtension registry at program start.
 */
#include "UI/PieceGraph/PieceGraphExtension.h"

#include <memory>

#include "Platform/Base/Object.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<PieceGraphExtension>());
  return true;
}());

}  // namespace
