// Regular expressions in the ICU dialect (the one the phone's own regex class speaks): "\d"
// matches any Unicode decimal digit, "$1" in a template is group 1, "\$" a literal dollar.
// Ranges are UTF-16 units over the subject text; group texts are UTF-8.
//
// An invalid pattern compiles to an invalid Regex (logged once at WARN): it matches nothing and
// every replace returns the text unchanged. A compiled Regex is immutable and may be used from
// any thread; each call runs its own matcher.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"

namespace base {

class Regex {
 public:
  enum Options : unsigned {
    kNone = 0,
    kCaseInsensitive = 1u << 0,
    kDotAll = 1u << 1,     // "." also matches line ends
    kMultiline = 1u << 2,  // "^" and "$" match at line starts and ends
  };

  struct Match {
    // groups[0] is the whole match; a group that did not take part is {kNotFound, 0}.
    std::vector<Utf16Range> groups;
    std::vector<std::string> texts;  // texts[i] is the UTF-8 text of groups[i] ("" if absent)

    Utf16Range range() const { return groups.empty() ? Utf16Range{} : groups[0]; }
    std::size_t numberOfRanges() const { return groups.size(); }
    // The text of group `i`, "" when it is absent or out of range.
    std::string text(std::size_t i) const { return i < texts.size() ? texts[i] : std::string(); }
  };

  explicit Regex(std::string_view pattern, unsigned options = kNone);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // One compiled Regex per (pattern, options), shared process-wide.
  static std::shared_ptr<const Regex> cached(std::string_view pattern, unsigned options = kNone);

  bool isValid() const;
  const std::string& pattern() const { return pattern_; }
  unsigned options() const { return options_; }
  // Number of capture groups (0 for an invalid pattern).
  std::size_t numberOfCaptureGroups() const;

  // The whole text matches.
  bool matches(std::string_view text) const;
  std::optional<Match> firstMatch(std::string_view text) const;
  std::vector<Match> allMatches(std::string_view text) const;
  std::size_t numberOfMatches(std::string_view text) const;
  // Replaces every (or the first) match by `replacementTemplate` ("$1", "\$"). A template that
  // names a group the pattern lacks leaves the text unchanged (logged).
  std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;
  std::string replaceFirst(std::string_view text, std::string_view replacementTemplate) const;

  // `text` as a template that inserts itself literally ("$" and "\" escaped).
  static std::string escapedTemplate(std::string_view text);
  // `text` as a pattern that matches itself literally.
  static std::string escapedPattern(std::string_view text);

 private:
  struct Impl;
  std::string replace(std::string_view text, std::string_view replacementTemplate,
                      bool all) const;

  std::string pattern_;
  unsigned options_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
