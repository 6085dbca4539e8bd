/*
 * Turns a page's bridge link into a method, a message type and a relative path, and builds the
 * script call that hands the answer back to the page. It also takes a page folder out of a post
 * reply and joins it with host, file name and version mark into an address. Links and folders pass
 * the same segment test before any part of them is used. The functions are static and share no
 * state, so each result depends on its arguments alone.
 */
#include "UI/Activity/Models/ActivityBridgeRoute.h"

#include <cctype>
#include <vector>

#include "Platform/Base/Escape.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace {

constexpr std::string_view kBridgePrefix = "tabrinproxy://";

// The text is only compared and never converted to a number, so its length is not limited here; an
// empty text does not count as digits.
bool activityBridgeAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Empty pieces are kept on purpose: "a//b" gives "a", "", "b", and an empty path gives one empty
// segment. The segment test then refuses them, which it could not do if they were dropped here.
std::vector<std::string_view> activityBridgeSegments(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

// A segment of plain characters; percent escapes are kept but may not stand for a separator
// or a dot, so that no server can read them as one.
bool activityBridgePlainSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(segment[i]);
    if (c == '%') {
      // Two characters must follow the percent sign: "%41" passes at i = 0 because 2 is below the
      // size 3, while "a%4" stops at i = 1.
      if (i + 2 >= segment.size()) return false;
      const std::string hex{static_cast<char>(std::tolower(segment[i + 1])),
                            static_cast<char>(std::tolower(segment[i + 2]))};
      if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
          !std::isxdigit(static_cast<unsigned char>(hex[1])))
        return false;
      // An escaped percent sign is refused too, since "%252f" decoded twice would become a slash.
      // The digits were lowered above, so "%2F" is caught like "%2f", and a first digit below 2
      // covers the control characters 00 to 1f.
      if (hex == "2f" || hex == "2e" || hex == "5c" || hex == "25" || hex[0] < '2') return false;
      i += 2;
      continue;
    }
    if (std::isalnum(c) || c == '-' || c == '_' || c == '~' || c == '.') continue;
    return false;
  }
  return true;
}

// The query as the page wrote it: printable ASCII only, no backslash.
bool activityBridgePlainQuery(std::string_view query) {
  for (char ch : query) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '\\') return false;
  }
  return true;
}

std::string activityBridgeLiteral(std::string_view text) {
  return "'" + base::escapeJavaScriptString(text) + "'";
}

}  // namespace

std::optional<ActivityBridgeRoute> ActivityBridgeRoute::parse(std::string_view url) {
  // The comparison is case-sensitive, and a link shorter than the prefix simply fails it, because
  // substr shortens the view instead of throwing.
  if (url.substr(0, kBridgePrefix.size()) != kBridgePrefix) return std::nullopt;
  std::string_view rest = url.substr(kBridgePrefix.size());
  // Both cuts come before the query is split off, so they also apply inside it:
  // "campus/balloon?page=2//x#y" is reduced to "campus/balloon?page=2". When nothing is found,
  // npos keeps the whole text.
  rest = rest.substr(0, rest.find("//"));
  rest = rest.substr(0, rest.find('#'));
  const std::size_t question = rest.find('?');
  const std::string_view path = rest.substr(0, question);
  const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question);
  if (!activityBridgePlainQuery(query)) return std::nullopt;

  const auto segments = activityBridgeSegments(path);
  for (auto segment : segments)
    if (!activityBridgePlainSegment(segment)) return std::nullopt;

  ActivityBridgeRoute route;
  const std::size_t n = segments.size();
  // The order of the cases matters. The list case below accepts whatever begins with
  // campus/balloon, so the two POST forms must be tried first, or "campus/balloon/7/end" would go
  // out as a GET.
  if (n == 4 && segments[0] == "campus" && segments[1] == "balloon" &&
      activityBridgeAllDigits(segments[2]) && segments[3] == "end") {
    route = {"POST", kTaskMsgCampusBalloonEnd, {}};
  } else if (n == 3 && segments[0] == "campus" && segments[1] == "balloon" && segments[2] == "start") {
    route = {"POST", kTaskMsgCampusBalloonStart, {}};
  } else if (n >= 2 && segments[0] == "campus" && segments[1] == "balloon") {
    route = {"GET", kTaskMsgCampusBalloon, {}};
  } else if (n == 3 && segments[0] == "commodity" && activityBridgeAllDigits(segments[1]) &&
             segments[2] == "buy") {
    route = {"POST", kTaskMsgCommodityBuy, {}};
  } else {
    return std::nullopt;
  }
  // Each case leaves the path empty; it is filled once here with the path and the query, including
  // its question mark.
  route.path = std::string(rest);
  return route;
}

bool ActivityBridgeRoute::isBridgeType(int type) {
  return type == kTaskMsgCampusBalloonStart || type == kTaskMsgCampusBalloonEnd ||
         type == kTaskMsgCampusBalloon || type == kTaskMsgCommodityBuy;
}

std::string ActivityBridgeRoute::callbackScript(std::string_view url, std::string_view json) {
  return "connectBackFun(" + activityBridgeLiteral(url) + "," + activityBridgeLiteral(json) + ")";
}

std::optional<std::string> ActivityBridgeRoute::pageFolder(const base::Value& reply) {
  const base::Value items = reply["spacemessage"]["content"]["content"];
  if (!items.isArray()) return std::nullopt;
  for (std::size_t i = 0; i < items.count(); ++i) {
    const base::Value item = items[i];
    if (!item.isDictionary() || item["type"].intValue() != 35) continue;
    const base::Value message = item["message"];
    if (!message.isString() || message.stringValue().empty()) continue;
    std::string folder = message.stringValue();
    // The folder is joined after the host's "/": one leading "/" is the same folder.
    if (folder.front() == '/') folder.erase(0, 1);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // The first item with a usable text decides: if its folder turns out empty or not plain, the
    // search ends with nothing instead of trying later items. "/a/b//" becomes "a/b", while "//a"
    // keeps one slash and fails on its empty first segment.
    if (folder.empty()) return std::nullopt;
    for (auto segment : activityBridgeSegments(folder))
      if (!activityBridgePlainSegment(segment)) return std::nullopt;
    return folder;
  }
  return std::nullopt;
}

std::string ActivityBridgeRoute::pageFile(int kind) {
  switch (kind) {
    case 1708: return "detail.html";
    case 1711: return "game.html";
    case 1713: return "lottery.html";
    case 1709: return "result.html";
    default: return {};
  }
}

std::string ActivityBridgeRoute::pageURL(std::string_view downloadHost, std::string_view folder, int kind,
                                         std::string_view versionMark) {
  const std::string file = pageFile(kind);
  if (file.empty()) return {};
  std::string host(downloadHost);
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The folder goes in as given, so it should come from pageFolder, which has removed its outer
  // slashes; the host has just lost its own trailing ones.
  return host + "/" + std::string(folder) + "/" + file + "?" + std::string(versionMark);
}
