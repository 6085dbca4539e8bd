// A pushed notice that the user collected a picture piece: which picture, the piece's image and
// the message the alert shows. The message names the piece and the picture in square brackets
// ("...[A]...[B]..."); both names are escaped before they go into the alert's markup.
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Value.h"

struct PieceNotice {
  std::string graphId;
  std::string imageUrl;  // as the server sent it (a path on the download host, or a URL)
  std::string markup;    // "恭喜您获得<span ...>A</span>的<span ...>B</span>碎片！"

  // From a notice payload whose "object_data" is a JSON text with "graph_id", "img_url" and
  // "message". Nothing when the object data is no JSON object or the message does not hold
  // two bracketed names.
  static std::optional<PieceNotice> fromPayload(const base::Value& payload);
  // The alert markup for a message; nothing without two bracketed names.
  static std::optional<std::string> markupForMessage(const std::string& message);
};
