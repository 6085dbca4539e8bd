// The picture address a stored news item's markup names: the "src" of the last element that
// starts in it. The markup is read with libxml2's SAX parser, network and entities off; reading
// stops at the first error and keeps what it read before it, so "<img src=\"a\">" (never closed)
// still names "a", and an element that starts without a "src" names nothing.
#pragma once

#include <string>
#include <string_view>

class MarkupPictureSource {
 public:
  MarkupPictureSource() = delete;

  // "" when no element starts before the first error, or the last one that does has no "src".
  static std::string lastSource(std::string_view markup);
};
