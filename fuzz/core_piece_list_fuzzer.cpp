// A reply of the collected pictures as the screen reads it: the pictures with their pieces, the
// grid laid out for a few sizes, every place and piece rectangle, and the row height.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "UI/PieceGraph/Views/PieceCell.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(input);
  DMGraph::convertFromServerArr(reply.valueForKeyPath("completeGraphs.graphs")).forEachItem([](const base::Value& g) {
    auto graph = g.objectAs<DMGraph>();
    if (!graph) return;
    for (const gfx::Size bounds : {gfx::Size(145, 100), gfx::Size(0, 0), gfx::Size(1, 1e9)}) {
      graph->caculteEveryPieceRect(bounds, 3, gfx::EdgeInsets());
      for (int p = -1; p <= static_cast<int>(graph->rectArr.size()) + 1; ++p) (void)graph->getPositionRect(p);
      for (const auto& piece : graph->pieceArr) (void)piece->rect;
    }
    (void)PieceCell::getCellHeightCellWidth(320, graph.get());
  });
  return 0;
}
