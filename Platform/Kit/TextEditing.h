// UTF-16 range edits on UTF-8 text, shared by the text field and the text view: the ranges
// that delegates see and that selections hold count UTF-16 units, as on the phone.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/StringUtil.h"

namespace ui::text_editing {

// The range clamped to the text (a location past the end becomes the end).
base::Utf16Range clampRange(std::string_view text, base::Utf16Range range);
// `text` with `range` replaced by `replacement`; the range is clamped first.
std::string replaceRange(std::string_view text, base::Utf16Range range,
                         std::string_view replacement);
// The range deleteBackward removes before `caret`: the whole composed character (an emoji
// with its modifiers is one), or an empty range at the start.
base::Utf16Range rangeBeforeCaret(std::string_view text, std::size_t caret);

}  // namespace ui::text_editing
