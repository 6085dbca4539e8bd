/*
 * Clamps and applies edits whose ranges count UTF-16 units, while the text itself is UTF-8.
 */
#include "Platform/Kit/TextEditing.h"

#include <algorithm>

#include "Platform/Base/TextBoundary.h"

namespace ui::text_editing {

base::Utf16Range clampRange(std::string_view text, base::Utf16Range range) {
  std::size_t length = base::utf16Length(text);
  base::Utf16Range r;
  // Once the location is within the text, the subtraction below cannot wrap, and no location +
  // length sum is formed that could overflow.
  r.location = range.location == base::kNotFound ? length : std::min(range.location, length);
  r.length = std::min(range.length, length - r.location);
  return r;
}

std::string replaceRange(std::string_view text, base::Utf16Range range,
                         std::string_view replacement) {
  base::Utf16Range r = clampRange(text, range);
  std::string out = base::substringToIndex(text, r.location);
  out.append(replacement);
  out += base::substringFromIndex(text, r.location + r.length);
  return out;
}

base::Utf16Range rangeBeforeCaret(std::string_view text, std::size_t caret) {
  std::size_t length = base::utf16Length(text);
  caret = std::min(caret, length);
  if (caret == 0) return base::Utf16Range{0, 0};
  base::Utf16Range r = base::rangeOfComposedCharacterSequenceAtIndex(text, caret - 1);
  // Falls back to a single unit when no composed character is found or when it reaches past the
  // caret, so nothing after the caret is deleted.
  if (!r.found() || r.end() > caret) return base::Utf16Range{caret - 1, 1};
  return r;
}

}  // namespace ui::text_editing
