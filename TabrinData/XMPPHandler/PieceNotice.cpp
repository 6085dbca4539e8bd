/*
 * Turns a pushed notice into alert text: fromPayload unpacks the JSON, markupForMessage cuts the
 * two names out of the message, and a failure in either gives no notice at all.
 */
#include "TabrinData/XMPPHandler/PieceNotice.h"

#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"

namespace {

// Keeps empty pieces, so the result is never empty: n separators give n + 1 pieces.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  for (;;) {
    auto at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return pieces;
}

// The text of a piece up to its first "]"; nothing when it has none.
std::optional<std::string> bracketed(const std::string& piece) {
  auto close = piece.find(']');
  if (close == std::string::npos) return std::nullopt;
  return piece.substr(0, close);
}

}  // namespace

std::optional<std::string> PieceNotice::markupForMessage(const std::string& message) {
  const auto pieces = split(message, '[');
  // "got [A] of [B]" splits into "got ", "A] of " and "B]", so the names start at pieces[1]. A
  // doubled bracket, as in "[[A][B]", leaves pieces[1] empty and yields nothing; brackets after
  // the second are ignored.
  if (pieces.size() < 3) return std::nullopt;
  const auto first = bracketed(pieces[1]);
  const auto second = bracketed(pieces[2]);
  if (!first || !second) return std::nullopt;
  static constexpr const char* kOpen = "<span class=\"pieceNameAndQuantity\">";
  return std::string("恭喜您获得") + kOpen + base::escapeHtml(*first) + "</span>的" + kOpen +
         base::escapeHtml(*second) + "</span>碎片！";
}

std::optional<PieceNotice> PieceNotice::fromPayload(const base::Value& payload) {
  // The object data is a string holding JSON, not a nested dictionary, hence the second parse.
  const base::Value data = base::Json::parse(payload["object_data"].stringValue());
  if (!data.isDictionary()) return std::nullopt;
  auto markup = markupForMessage(data["message"].stringValue());
  if (!markup) return std::nullopt;
  PieceNotice notice;
  notice.graphId = data["graph_id"].stringValue();
  notice.imageUrl = data["img_url"].stringValue();
  notice.markup = std::move(*markup);
  return notice;
}
