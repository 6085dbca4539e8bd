// A text split at its @-mentions. A mention is "@", a name (any characters, "@" and blanks
// included), "(", the decimal digits of a user id (none at all is accepted too) and ")", as
// in "@abc(1024)". The split keeps the mention part and the plain text beside it apart, so
// that a post can show or share its words without the markup of the friends it names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct MentionSplit {
  // The plain text beside the mention part; always set in a split.
  std::string netText;
  // The mention part; none when the text holds no complete mention that it keeps apart.
  std::optional<std::string> atText;

  // The split of `text` (lengths counted in UTF-16 units), none for an empty text. The text
  // is trimmed of blanks and tabs (not line breaks), then scanned from its start:
  //  - when the first complete mention does not start the text, the plain text is what comes
  //    before it (at most `maxLength` characters) and the mention part is the rest;
  //  - when a mention starts the text, the mention part runs up to the end of the last
  //    complete mention and the plain text is what follows (at most maxLength - 1
  //    characters: the closing ")" counts toward the maximum);
  //  - without a complete mention the plain text is the trimmed text (at most `maxLength`).
  // The scan stops at a run of more than 40 digits. A maximum below 1 counts as 1. A cut
  // never splits a character: it snaps back to the character's start.
  static std::optional<MentionSplit> split(std::string_view text, std::size_t maxLength);

  // The same scan answering an index into the trimmed text: at the first complete mention
  // whose "@" is not at index 0, the smaller of that index and `maxLength`; otherwise the
  // index of the ")" closing the mention that starts the text; none without a complete
  // mention or for an empty text.
  static std::optional<std::size_t> splitPoint(std::string_view text, std::size_t maxLength);
};
