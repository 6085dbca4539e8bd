// The bridge of the activity web pages: a page's "tabrinproxy://<path>[?query]" link names one
// of four fixed server routes, and the answer goes back into the page as
// connectBackFun('<the link>', '<the answer as JSON>').
//
//   "tabrinproxy://campus/balloon/7/end?score=3" -> POST 700614  campus/balloon/7/end?score=3
//   "tabrinproxy://campus/balloon/start"         -> POST 700613  campus/balloon/start
//   "tabrinproxy://campus/balloon?page=2"        -> GET  700615  campus/balloon?page=2
//   "tabrinproxy://commodity/12/buy"             -> POST 700616  commodity/12/buy
//
// Links are outside input. The whole path (before "?" or "#") must be one of the routes: the
// balloon list takes further plain segments ("campus/balloon/list"), the others none. A "."
// or ".." segment, an empty segment, a backslash, a percent-escaped "/", "." or "\" and any
// control or space character are refused. A second "//" ends the forwarded text (what follows
// is never sent); a fragment is never sent either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

class ActivityBridgeRoute {
 public:
  static constexpr const char* kScheme = "tabrinproxy";

  std::string method;  // "GET" or "POST"
  int type = 0;        // 700613 to 700616
  std::string path;    // relative to the user's API root, query kept as the page wrote it

  // The route of a bridge link, or nothing (the link is dropped without an answer).
  static std::optional<ActivityBridgeRoute> parse(std::string_view url);
  // True for the four answer types.
  static bool isBridgeType(int type);
  // "connectBackFun('<url>','<json>')", both texts as single-quoted script literals.
  static std::string callbackScript(std::string_view url, std::string_view json);

  // The page folder of a page-post reply: the first item of "spacemessage.content.content"
  // whose "type" is 35 and that has a non-empty "message" text; nothing otherwise. A folder
  // must be a relative path of plain segments (no "..", no scheme, no host).
  static std::optional<std::string> pageFolder(const base::Value& reply);
  // The page file of a page kind: 1708 "detail.html", 1711 "game.html", 1713 "lottery.html",
  // 1709 "result.html"; "" for any other.
  static std::string pageFile(int kind);
  // "<download host>/<folder>/<file>?<version mark>" ("" for a kind without a page).
  static std::string pageURL(std::string_view downloadHost, std::string_view folder, int kind,
                             std::string_view versionMark);
};
