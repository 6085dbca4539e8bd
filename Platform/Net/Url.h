// net::Url: a parsed URL that keeps the text it was made from.
//
// Parsing is strict: text with a space, a raw non-ASCII byte, a control character, one of
// < > " { } | \ ^ ` or a '%' not followed by two hex digits makes no URL. Callers must
// percent-encode outside values (Chinese query values, mobile numbers, tokens) with the
// encoders below before building the text.
//
// absoluteString() is the text unchanged: it is the cache key shared by the image cache, the
// downloader and the media proxy, so the same text must always give the same key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class Url {
 public:
  using QueryItems = std::vector<std::pair<std::string, std::string>>;

  // nullopt for text that is not a valid URL reference (see above).
  static std::optional<Url> parse(std::string_view text);

  // The pieces of a URL's text as views into it, scheme and host as written: what parse()
  // keeps, for a caller that only needs to look (no string is made).
  struct Parts {
    std::string_view scheme;  // "" when relative
    std::string_view host;
    int port = -1;
    std::string_view path;
    std::string_view query;
    std::string_view fragment;
    bool hasQuery = false;
    bool hasUserInfo = false;
    bool isHttp() const;   // "http" or "https", in any case
    bool isHttps() const;
  };
  // Whether `text` is a valid URL reference (as parse() decides), and its pieces.
  static bool scan(std::string_view text, Parts& parts);
  // "file://" + the percent-encoded absolute path.
  static Url fileUrl(std::string_view path);
  // Where the user info ("user:password@") of `text`'s authority ends: the place after its
  // last '@', or npos when it has none (or is no "scheme://" URL).
  static std::size_t userInfoEnd(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  bool isAbsolute() const { return !scheme_.empty(); }
  const std::string& scheme() const { return scheme_; }  // lower case, "" when relative
  const std::string& host() const { return host_; }      // lower case
  int port() const { return port_; }                     // -1 when not given
  // The given port, else the scheme's default (80, 443), else -1.
  int effectivePort() const;
  const std::string& encodedPath() const { return path_; }
  // The path with its escapes decoded ("a%20b.jpg" -> "a b.jpg"); the encoded path when an
  // escape is not valid UTF-8.
  std::string path() const;
  const std::string& query() const { return query_; }  // without '?'
  bool hasQuery() const { return hasQuery_; }
  const std::string& fragment() const { return fragment_; }

  // Last segment of the decoded path, without the query ("" for "/" or an empty path).
  std::string lastPathComponent() const;
  // Extension of the last path component, without the dot ("" when none).
  std::string pathExtension() const;

  bool isFileUrl() const { return std::string_view(scheme_) == "file"; }
  bool isHttp() const {
    const std::string_view scheme = scheme_;
    return scheme == "http" || scheme == "https";
  }
  // The local path of a file URL ("" for other schemes).
  std::string filePath() const;

  // Query parameters in order, keys and values decoded ('+' is a blank).
  QueryItems queryItems() const;
  std::optional<std::string> queryValue(std::string_view name) const;
  std::optional<std::string> queryValueIgnoringCase(std::string_view name) const;
  // True when some query key equals `name` ignoring case.
  bool hasQueryKeyIgnoringCase(std::string_view name) const;

  // The text with `item` ("k=v", already encoded) appended to the query, before any fragment.
  std::string appendingQuery(std::string_view item) const;

  // Same scheme, host and effective port.
  bool sameOrigin(const Url& other) const;
  // Same origin as `base` and a path that equals base's path or continues it by whole
  // segments ("/api" covers "/api/x", not "/apix"). Credentials and the version mark are sent
  // only to HTTPS URLs that are under the API base; the caller applies that policy.
  bool isUnder(const Url& base) const;

  // Path segments of the decoded path ("/a/b/" -> {"a", "b"}).
  std::vector<std::string> pathSegments() const;

  // Encoders and decoder.
  // Form style: blank -> '+', A-Z a-z 0-9 . - _ ~ kept, everything else %XX (upper case).
  static std::string formEncode(std::string_view text);
  // A query value: unreserved characters kept, everything else (including & + , / : ; = ? @ #
  // < > " TAB LF and every non-ASCII byte) %XX.
  static std::string encodeQueryValue(std::string_view text);
  // A path: like encodeQueryValue but '/' kept. '#' and '?' are escaped, so a proxy path
  // never loses its tail.
  static std::string encodePath(std::string_view text);
  // Decodes %XX escapes (and '+' as a blank when `plusIsSpace`). nullopt for an invalid
  // escape or a result that is not valid UTF-8.
  static std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

 private:
  // Fills a fresh `url` from `text`; false when it is no URL.
  static bool parseInto(Url& url, std::string_view text);

  std::string text_;
  std::string scheme_;
  std::string host_;
  int port_ = -1;
  std::string path_;
  std::string query_;
  bool hasQuery_ = false;
  std::string fragment_;
};

}  // namespace net
