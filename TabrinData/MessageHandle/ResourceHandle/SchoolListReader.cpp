#include "TabrinData/MessageHandle/ResourceHandle/SchoolListReader.h"

#include <algorithm>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Toolkit/FullPinyin.h"

bool SchoolListReader::readLine(std::string& line, bool& broken, bool& last) {
  broken = false;
  if (!std::getline(in_, line)) return false;
  last = in_.eof();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineBytes || !base::isValidUtf8(line)) {
    broken = true;
    return false;
  }
  return true;
}

std::optional<std::string> SchoolListReader::readStamp() {
  std::string first;
  bool broken = false, last = false;
  if (!readLine(first, broken, last) || base::isBlank(first)) return std::nullopt;
  return base::trimWhitespaceAndNewlines(first);
}

SchoolListReader::Result SchoolListReader::next(School& out) {
  std::string line;
  bool broken = false, last = false;
  while (readLine(line, broken, last)) {
    const std::vector<std::string> pieces = base::split(line, ",");
    // The file ends inside a line: fewer pieces than the line before it.
    if (last && pieces.size() < fields_) return Result::Broken;
    if (pieces.size() < 2) continue;
    fields_ = std::min<std::size_t>(pieces.size(), 3);
    out.id = pieces[0];
    out.name = pieces[1];
    out.pinyin = FullPinyin::mixedPinyin(pieces[1], pieces.size() > 2 ? pieces[2] : std::string());
    return Result::School;
  }
  return broken ? Result::Broken : Result::End;
}
