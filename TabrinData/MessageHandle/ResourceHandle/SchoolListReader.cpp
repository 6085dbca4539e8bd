#include "TabrinData/MessageHandle/ResourceHandle/SchoolListReader.h"

#include <string_view>

#include "Platform/Base/StringUtil.h"
#include "Toolkit/FullPinyin.h"

bool SchoolListReader::readLine(bool& broken, bool& last) {
  broken = false;
  if (!std::getline(in_, line_)) return false;
  last = in_.eof();
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > kMaxLineBytes || !base::isValidUtf8(line_)) {
    broken = true;
    return false;
  }
  return true;
}

std::optional<std::string> SchoolListReader::readStamp() {
  bool broken = false, last = false;
  if (!readLine(broken, last) || base::isBlank(line_)) return std::nullopt;
  return base::trimWhitespaceAndNewlines(line_);
}

SchoolListReader::Result SchoolListReader::next(School& out) {
  bool broken = false, last = false;
  while (readLine(broken, last)) {
    // The pieces are read in place; only the first three count.
    const std::string_view line(line_);
    constexpr auto kNone = std::string_view::npos;
    const auto pieceFrom = [&line](std::size_t from) { return line.substr(from, line.find(',', from) - from); };
    const std::size_t firstComma = line.find(',');
    const std::size_t secondComma = firstComma == kNone ? kNone : line.find(',', firstComma + 1);
    const std::size_t pieces = firstComma == kNone ? 1 : secondComma == kNone ? 2 : 3;
    // The file ends inside a line: fewer pieces than the line before it.
    if (last && pieces < fields_) return Result::Broken;
    if (pieces < 2) continue;
    fields_ = pieces;
    const std::string_view name = pieceFrom(firstComma + 1);
    out.id.assign(line.substr(0, firstComma));
    out.name.assign(name);
    out.pinyin = FullPinyin::mixedPinyin(name, pieces > 2 ? pieceFrom(secondComma + 1) : std::string_view());
    return Result::School;
  }
  return broken ? Result::Broken : Result::End;
}
