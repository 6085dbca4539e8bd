// User-perceived characters (composed character sequences, i.e. extended grapheme clusters)
// on ICU's break rules, with offsets in UTF-16 units: a flag, a ZWJ family emoji, "e" plus a
// combining accent or a keycap are each one character, however many units they take.
//
// Also the case- and diacritic-insensitive comparison used for searching names ("Café"
// contains "cafe"): both sides are decomposed, combining marks are dropped, and the rest is
// case-folded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"

namespace base {

// Every boundary in UTF-16 offsets, from 0 to utf16Length(text) inclusive ({0} for "").
std::vector<std::size_t> graphemeBoundaries(std::string_view text);
// One UTF-16 range per composed character sequence.
std::vector<Utf16Range> composedCharacterRanges(std::string_view text);
// The composed character sequences themselves, as UTF-8.
std::vector<std::string> composedCharacters(std::string_view text);
std::size_t composedCharacterCount(std::string_view text);
// The sequence holding UTF-16 unit `index`; not found when the index is out of range.
Utf16Range rangeOfComposedCharacterSequenceAtIndex(std::string_view text, std::size_t index);

// The longest prefix of at most `limit` UTF-16 units that ends on a grapheme boundary; the
// text itself when it fits. Counters keep counting UTF-16 units of the result.
std::string cutToUtf16Limit(std::string_view text, std::size_t limit);
// A shortened name or line: the text itself when it has at most `wholeLimit` UTF-16 units;
// otherwise its cut to `keep` units (as cutToUtf16Limit cuts) followed by "...".
std::string cutToUtf16LimitWithEllipsis(std::string_view text, std::size_t wholeLimit, std::size_t keep);

// Decomposes, drops combining marks, case-folds, recomposes.
std::string foldCaseAndDiacritics(std::string_view text);
// NSPredicate CONTAINS[cd]. An empty needle gives false.
bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view needle);
// -1, 0 or 1 on the folded texts.
int compareIgnoringCaseAndDiacritics(std::string_view a, std::string_view b);

}  // namespace base
