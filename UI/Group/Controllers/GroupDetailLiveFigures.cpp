/*
 * Turns replies and their URLs into figures, tab titles and path parts, answering unusable input
 * with an empty dictionary, the bare name or an empty string.
 */
#include "UI/Group/Controllers/GroupDetailLiveFigures.h"

#include <vector>

base::Value GroupDetailLiveFigures::figuresOfReply(const base::Value& reply) {
  const base::Value figures = reply.isDictionary() ? reply["groupRealTimeInfo"] : base::Value();
  return figures.isDictionary() ? figures.copy() : base::Value::dictionary();
}

std::string GroupDetailLiveFigures::tabTitle(int tab, const std::string& name, const base::Value& figures) {
  static constexpr const char* kKeys[] = {"message_count", "activity_count", "member_count"};
  if (tab < 0 || tab > 2 || !figures.isDictionary()) return name;
  const base::Value count = figures[kKeys[tab]];
  if (!count.isPresent() || count.isNull() || count.isArray() || count.isDictionary()) return name;
  const std::string text = count.description();
  return text.empty() ? name : name + "(" + text + ")";
}

// Empty pieces count as parts. "/group/42/realtime_info?a=1" splits into "", "group", "42" and
// "realtime_info", so 2 from the end gives "42". A slash at the end of the path makes the last
// part empty and moves the others back by one.
std::string GroupDetailLiveFigures::pathPartFromEnd(const std::string& url, std::size_t fromEnd) {
  const std::string path = url.substr(0, url.find('?'));
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t slash = path.find('/', at);
    parts.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return fromEnd == 0 || fromEnd > parts.size() ? std::string() : parts[parts.size() - fromEnd];
}
