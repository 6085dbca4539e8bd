/*
 * Splits a page's URL into a bridge command, decides by origin which documents may use the bridge
 * or be shown in the app, checks the relative paths pages ask for, and builds the script that
 * carries an answer back. It keeps no state: the allowed origins are read from the settings during
 * each check. One table ties scheme, task type and method together and serves the lookups in both
 * directions.
 */
#include "TabrinFoundation/BaseViewController/WebBridge.h"

#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace {

constexpr std::string_view kSeparator = "://";

struct RequestScheme {
  std::string_view scheme;
  int type;
  std::string_view method;
};

constexpr RequestScheme kRequestSchemes[] = {
    {"tabringet", kTaskMsgWebProxyGet, "GET"},
    {"tabrinpst", kTaskMsgWebProxyPost, "POST"},
    {"tabrindel", kTaskMsgWebProxyDelete, "DELETE"},
    {"tabrinput", kTaskMsgWebProxyPut, "PUT"},
};

// The text between the first and the second separator, or nothing when there is no first.
std::optional<std::string> secondPiece(std::string_view text) {
  std::size_t first = text.find(kSeparator);
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(first + kSeparator.size());
  return std::string(rest.substr(0, rest.find(kSeparator)));
}

bool sameOriginAsSetting(const net::Url& document, const char* setting) {
  // A setting that does not parse or has no host matches no document, so a missing configuration
  // refuses pages instead of admitting them.
  auto configured = net::Url::parse(base::Settings::getString(setting));
  return configured && !configured->host().empty() && document.sameOrigin(*configured);
}

std::string literal(std::string_view text) {
  return "'" + base::escapeJavaScriptString(text) + "'";
}

}  // namespace

std::optional<WebBridge::Command> WebBridge::parse(std::string_view url) {
  // Decoding comes before the split, so an escaped separator counts as well: "objc%3A%2F%2Fa"
  // gives scheme "objc" and text "a", with raw left empty because the undecoded URL has no
  // separator.
  const std::string decoded = base::unescapePercent(url);
  std::size_t first = decoded.find(kSeparator);
  if (first == std::string::npos) return std::nullopt;
  Command command;
  command.scheme = decoded.substr(0, first);
  command.text = *secondPiece(decoded);
  auto raw = secondPiece(url);
  if (raw && base::unescapePercent(*raw) == command.text) command.raw = *raw;
  return command;
}

int WebBridge::typeForScheme(std::string_view scheme) {
  for (const auto& s : kRequestSchemes)
    if (s.scheme == scheme) return s.type;
  // isBridgeScheme relies on 0 meaning "no request scheme", so no entry of the table may use 0 as
  // its type.
  return 0;
}

std::string_view WebBridge::methodForType(int type) {
  for (const auto& s : kRequestSchemes)
    if (s.type == type) return s.method;
  return {};
}

bool WebBridge::isBridgeScheme(std::string_view scheme) {
  return scheme == kClickScheme || scheme == kAlertScheme || typeForScheme(scheme) != 0;
}

bool WebBridge::isTrustedDocument(std::string_view documentURL) {
  auto document = net::Url::parse(documentURL);
  if (!document || document->scheme() != "https" || document->host().empty()) return false;
  return sameOriginAsSetting(*document, "api_base");
}

bool WebBridge::isAppHostPage(std::string_view pageURL) {
  auto page = net::Url::parse(pageURL);
  if (!page || !page->isHttp() || page->host().empty()) return false;
  if (sameOriginAsSetting(*page, "download_host")) return true;
  // HTTPS is demanded here whatever the setting says; the download host above is held only to the
  // scheme of its own setting.
  return page->scheme() == "https" && sameOriginAsSetting(*page, "api_base");
}

bool WebBridge::showsInApp(std::string_view pageURL) {
  if (isAppHostPage(pageURL)) return true;
  // The outside services' sign-in pages only over HTTPS.
  auto page = net::Url::parse(pageURL);
  if (!page || page->scheme() != "https" || page->host().empty()) return false;
  for (const char* setting : {"sina_weibo_base", "qq_base", "renren_base"}) {
    if (sameOriginAsSetting(*page, setting)) return true;
  }
  return false;
}

bool WebBridge::isSafeRelativePath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.front() == '/') return false;
  if (relativePath.find('\\') != std::string_view::npos) return false;
  // A ":" in the first segment makes the text a URL of its own scheme.
  std::size_t colon = relativePath.find(':');
  // Without a delimiter find_first_of gives npos, the largest value, so "a:b" is refused (1 <
  // npos); in "a/b:c" the colon at 3 comes after the slash at 1 and passes.
  if (colon != std::string_view::npos && colon < relativePath.find_first_of("/?#")) return false;
  std::string_view path = relativePath.substr(0, relativePath.find_first_of("?#"));
  // Only the part before the query or fragment is searched, so a query value may hold ".." or
  // "//"; the backslash test above covers the whole text.
  return path.find("..") == std::string_view::npos && path.find("//") == std::string_view::npos;
}

std::string WebBridge::withoutQuery(std::string_view url) {
  return std::string(url.substr(0, url.find('?')));
}

std::string WebBridge::callbackScript(std::string_view method, std::string_view relativePath,
                                      std::string_view json) {
  return "ios_js_callback(" + literal(method) + "," + literal(relativePath) + "," + literal(json) +
         ")";
}
