/*
 * Tests the pinyin key first and looks in the name only if that fails.
 */
#include "UI/Settings/SimpleSchool.h"

#include "Platform/Base/TextBoundary.h"

bool SimpleSchool::matches(const std::string& text) const {
  return base::containsIgnoringCaseAndDiacritics(school_pinyin, text) ||
         base::containsIgnoringCaseAndDiacritics(school_name, text);
}
