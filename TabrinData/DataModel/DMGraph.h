// A picture that users collect piece by piece: its pictures and detail page, a grid of `row`
// × `col` positions and the pieces the user holds. The layout computes the rectangle of every
// grid position for a view size and hands each piece the rectangle of its position.
//
// Server data never breaks the layout: a grid with no rows or columns (or negative counts) has
// no positions (nor has one of more than kMaxPositions), and a piece whose position lies outside 1 … row × col gets no rectangle (its
// rect stays empty), as does getPositionRect for such a position.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

class DMPiece;

class DMGraph : public base::Object {
  BASE_DECLARE_CLASS(DMGraph)

 public:
  // The gap between pieces and the offset from the top left, whatever the caller passes.
  static constexpr double kGap = 1;
  // A grid with more positions than this is taken as bad data and not laid out.
  static constexpr long long kMaxPositions = 10000;

  std::string graph_id;
  std::string ad_url;
  std::string bg_url;
  std::string img_url;
  std::string html_url;  // the server's page + "/detail.html?" + the version mark
  std::string update_time;
  int col = 0;
  int row = 0;
  float height = 0;
  float width = 0;
  base::Value pieceDic;  // position as sent -> DMPiece object (a later one replaces)
  std::vector<std::shared_ptr<DMPiece>> pieceArr;
  std::vector<gfx::Rect> rectArr;  // position 1 first

  static std::shared_ptr<DMGraph> initWithDic(const base::Value& dic);
  void ConvertFromDic(const base::Value& dic);
  // An array of DMGraph objects, in the list's order.
  static base::Value convertFromServerArr(const base::Value& list);

  // `gap` and `insets` are accepted for the caller's sake and replaced by kGap.
  void caculteEveryPieceRect(const gfx::Size& viewSize, int gap, const gfx::EdgeInsets& insets);
  gfx::Rect getPositionRect(int position) const;
};
