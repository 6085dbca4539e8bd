/*
 * Builds a collectable picture with its pieces from server data and computes where each piece is
 * drawn. ConvertFromDic must run before caculteEveryPieceRect, which needs the grid size and the
 * pieces; getPositionRect then looks up the stored rectangles. Converting again makes new pieces
 * but leaves rectArr alone, so the layout has to be run again.
 */
#include "TabrinData/DataModel/DMGraph.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMGraph, base::Object)

namespace {

using GraphField = RecordField<DMGraph>;
const GraphField kGraphFields[] = {
    {&DMGraph::graph_id, "graph_id", nullptr},
    {&DMGraph::ad_url, "ad_url", nullptr},
    {&DMGraph::bg_url, "bg_url", nullptr},
    {&DMGraph::img_url, "img_url", nullptr},
    {&DMGraph::update_time, "update_time", nullptr},
};

}  // namespace

std::shared_ptr<DMGraph> DMGraph::initWithDic(const base::Value& dic) {
  auto graph = base::make<DMGraph>();
  graph->ConvertFromDic(dic);
  return graph;
}

void DMGraph::ConvertFromDic(const base::Value& dic) {
  record_fields::read<DMGraph>(*this, kGraphFields, &GraphField::serverKey, dic);
  html_url = base::format("%@/detail.html?%@", dic["html_url"],
                          CampusSingleton::sharedInstance()->versionMark());
  col = dic["col"].intValue();
  row = dic["row"].intValue();
  height = dic["height"].floatValue();
  width = dic["width"].floatValue();

  // Both containers start afresh, so converting twice does not pile up pieces.
  pieceDic = base::Value::dictionary();
  pieceArr.clear();
  if (auto pieces = dic["pieces"].arrayRef()) {
    pieceArr.reserve(pieces->count());
    for (const auto& element : *pieces) {
      auto piece = DMPiece::initWithDic(element);
      // The dictionary entry has to be made before the move below empties the pointer. If two
      // pieces share a position, the dictionary keeps the later one and pieceArr keeps both.
      pieceDic.set(element["position"].stringValue(), base::Value(piece));
      pieceArr.push_back(std::move(piece));
    }
  }
}

base::Value DMGraph::convertFromServerArr(const base::Value& list) {
  base::Value out = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& element : *items) out.append(base::Value(initWithDic(element)));
  }
  return out;
}

void DMGraph::caculteEveryPieceRect(const gfx::Size& viewSize, int, const gfx::EdgeInsets&) {
  rectArr.clear();
  // Multiplied in 64 bits: 100000 x 100000 would overflow an int and could slip past the limit.
  const long long positions = static_cast<long long>(row) * col;
  if (row <= 0 || col <= 0 || positions > kMaxPositions) {
    if (positions > kMaxPositions) TLOG_WARN("picture %@: a %d x %d grid is not laid out", graph_id, row, col);
    // Clears rectangles left from an earlier layout; returning here also avoids dividing by zero
    // below.
    for (auto& piece : pieceArr) piece->rect = gfx::Rect();
    return;
  }
  // With 3 columns and a width of 302, w is (302 - 2) / 3 = 100, and the columns start at 1, 102
  // and 203.
  const double w = (viewSize.width - (col - 1) * kGap) / col;
  const double h = (viewSize.height - (row - 1) * kGap) / row;
  rectArr.reserve(static_cast<std::size_t>(positions));
  for (long long i = 0; i < positions; ++i) {
    const long long c = i % col;
    const long long l = i / col;
    rectArr.emplace_back(c * (w + kGap) + kGap, l * (h + kGap) + kGap, w, h);
  }
  for (auto& piece : pieceArr) piece->rect = getPositionRect(piece->position);
}

gfx::Rect DMGraph::getPositionRect(int position) const {
  // Positions count from 1, so 0 must be refused before the subtraction. Before any layout rectArr
  // is empty and every position gets an empty rectangle.
  if (position < 1 || static_cast<std::size_t>(position) > rectArr.size()) return gfx::Rect();
  return rectArr[static_cast<std::size_t>(position) - 1];
}
