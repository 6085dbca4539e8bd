/*
 * Fills a picture piece from a server dictionary: the texts through the shared field table, the
 * two numbers by separate reads. The layout rectangle is left alone, so converting again keeps it.
 */
#include "TabrinData/DataModel/DMPiece.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMPiece, base::Object)

namespace {

using PieceField = RecordField<DMPiece>;
// The last entry, the column name, is null because pieces are read by server key only.
const PieceField kPieceFields[] = {
    {&DMPiece::piece_id, "piece_id", nullptr},
    {&DMPiece::graph_id, "graph_id", nullptr},
    {&DMPiece::img_url, "img_url", nullptr},
};

}  // namespace

std::shared_ptr<DMPiece> DMPiece::initWithDic(const base::Value& dic) {
  auto piece = base::make<DMPiece>();
  piece->ConvertFromDic(dic);
  return piece;
}

void DMPiece::ConvertFromDic(const base::Value& dic) {
  record_fields::read<DMPiece>(*this, kPieceFields, &PieceField::serverKey, dic);
  position = dic["position"].intValue();
  count = dic["count"].intValue();
}
