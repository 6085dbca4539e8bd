// The rules of the web-page bridge, apart from any screen: which page URLs are bridge
// commands, which documents may use the bridge, which paths a page may ask the API for, and
// the script that hands an answer back to the page. BaseViewController applies them.
//
//   "tabringet://campus/activity/5/info?x=1"  -> GET  <api base>/<user>/campus/activity/5/info?x=1
//   "tabrinpst://…", "tabrindel://…", "tabrinput://…" -> POST, DELETE, PUT
//   "tabrinalert://text"                       -> an alert showing the text
//   "objc://module=…"                          -> a click action of the root screen
//
// Pages are outside input: only documents loaded over HTTPS from the configured API host
// ("api_base": same scheme, host and port) may use the bridge - its requests, reads included,
// its answers, its alerts and its clicks - and a relative path holding "..", "//", a
// backslash, a scheme or a host is refused. The download host is plain HTTP: anyone on the
// network path can rewrite its pages, so they get nothing of the bridge. The activity pages'
// own bridge ("tabrinproxy") takes the same rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class WebBridge {
 public:
  WebBridge() = delete;

  static constexpr const char* kClickScheme = "objc";
  static constexpr const char* kAlertScheme = "tabrinalert";
  // Tells the page it runs inside the app.
  static constexpr const char* kHostMarkScript = "var mobile_Iphone = 'objc';";

  struct Command {
    std::string scheme;  // the text before the first "://" (escapes decoded)
    std::string text;    // the text between the first and the second "://" (escapes decoded)
    // The same part of the URL as the page wrote it (escapes kept); "" when decoding the URL
    // made a "://" that the page had escaped, so the two no longer correspond.
    std::string raw;
  };

  // The page URL with its percent escapes decoded, split at "://". Nothing when the URL has
  // no "://" (an ordinary load).
  static std::optional<Command> parse(std::string_view url);

  // The task type of a request scheme: 700617 "tabringet", 700618 "tabrinpst",
  // 700619 "tabrindel", 700620 "tabrinput"; 0 for any other scheme.
  static int typeForScheme(std::string_view scheme);
  // "GET", "POST", "DELETE", "PUT" for those four types; "" for any other.
  static std::string_view methodForType(int type);
  // True for a scheme the bridge acts on (the click, alert and request schemes).
  static bool isBridgeScheme(std::string_view scheme);

  // True when the document at `documentURL` may use the bridge: loaded over HTTPS from the
  // configured API host (same scheme, host and port).
  static bool isTrustedDocument(std::string_view documentURL);
  // True for a page of the app's own hosts: the download host's, and the API host's over HTTPS.
  static bool isAppHostPage(std::string_view pageURL);
  // True for a web page the app shows in its own engine: the download host's, and over HTTPS
  // the API host's and the outside services' sign-in pages ("sina_weibo_base", "qq_base",
  // "renren_base"). Every other web page goes to the desktop's browser: the engine gets no
  // security updates, so it shows only the app's own hosts.
  static bool showsInApp(std::string_view pageURL);

  // True when a page's relative path is acceptable: not empty, no "..", "//" or backslash,
  // no scheme (a ":" before the first "/", "?" or "#") and no leading "/".
  static bool isSafeRelativePath(std::string_view relativePath);

  // The text before the first "?" (the whole text when there is none).
  static std::string withoutQuery(std::string_view url);

  // "ios_js_callback('<method>','<path>','<json>')" with each text written as a single-quoted
  // script string literal, so the page receives the three texts unchanged.
  static std::string callbackScript(std::string_view method, std::string_view relativePath,
                                    std::string_view json);
};
