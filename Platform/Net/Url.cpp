/*
 * Checks a URL text, splits it into parts and answers questions about them. scan() works on views
 * into the caller's text without copying, and parseInto() copies those views into a Url once the
 * whole text has been accepted. Scheme and host are stored in lowercase, which lets sameOrigin()
 * and effectivePort() compare them directly. Path and query stay percent-encoded as given and are
 * decoded anew at each access, so the accessors return fresh strings.
 */
#include "Platform/Net/Url.h"

#include "Platform/Base/StringUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace net {

namespace {

constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character isHex() accepted; 'f' gives 15.
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}
constexpr bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
// What a character is to a URL, as bits: not allowed at all, the start of an escape, or one of
// the characters the parse looks for (a bracket, '@', ':', an end of the authority or path:
// '/', '?', '#'); 0 for any other character allowed as it stands (RFC 3986 reserved +
// unreserved). One table look-up a character serves the check and the search alike: every URL
// a request is made for goes through it.
enum UrlChar : std::uint8_t {
  kNotInUrl = 1, kEscape = 2, kBracket = 4, kAt = 8, kColon = 16, kDelimiter = 32,
};
// The order matters: later assignments override the kNotInUrl the first loop left. Bytes above 127
// keep that mark, so raw non-ASCII text is refused and must arrive percent-encoded.
constexpr auto kUrlChars = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = isUnreserved(static_cast<char>(c)) ? 0 : kNotInUrl;
  for (char c : std::string_view("!$&'()*+,;=")) table[static_cast<unsigned char>(c)] = 0;
  table['%'] = kEscape;
  table['['] = table[']'] = kBracket;
  table['@'] = kAt;
  table[':'] = kColon;
  table['/'] = table['?'] = table['#'] = kDelimiter;
  return table;
}();
// Where char is signed, a byte above 127 would be a negative index without the cast.
constexpr std::uint8_t kindOf(char c) { return kUrlChars[static_cast<unsigned char>(c)]; }

// Whether every character may stand in a URL and every '%' starts an escape; the bits of every
// kind of character seen go to `seen`.
bool allowedInUrl(std::string_view text, std::uint8_t& seen) {
  std::uint8_t all = 0;
  // The bits are gathered over the whole text without an early exit, because scan() uses them to
  // skip searches for characters that do not occur.
  for (const char c : text) all |= kindOf(c);
  seen = all;
  if (!(all & (kNotInUrl | kEscape))) return true;
  if (all & kNotInUrl) return false;
  // Reached only when a '%' was seen. In "%4" the index 0 + 2 equals the size 2, so the cut-off
  // escape is refused before anything past the end is read.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
      return false;
  }
  return true;
}

// Where the authority or the path ends: the first '/', '?' or '#', or npos.
std::size_t findDelimiter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kindOf(text[i]) & kDelimiter) return i;
  }
  return std::string_view::npos;
}

// Whether `text` holds a square bracket (a plain loop: find_first_of looks each character up in
// the set with a call of its own).
bool hasBracket(std::string_view text) {
  for (const char c : text) {
    if (c == '[' || c == ']') return true;
  }
  return false;
}

// Whether a scheme is http or https (1 and 2; 0 when neither), in any case.
int webScheme(std::string_view scheme) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (scheme.size() < 4 || scheme.size() > 5) return 0;
  if (lower(scheme[0]) != 'h' || lower(scheme[1]) != 't' || lower(scheme[2]) != 't' ||
      lower(scheme[3]) != 'p')
    return 0;
  if (scheme.size() == 4) return 1;
  return lower(scheme[4]) == 's' ? 2 : 0;
}

// Works byte by byte, so a two-byte UTF-8 character gives two escapes: 0xC3 0xA9 becomes "%C3%A9".
// The reserve covers the worst case of three characters a byte.
std::string encode(std::string_view text, bool keepSlash, bool plusForSpace) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    if (isUnreserved(c) || (keepSlash && c == '/')) {
      out.push_back(c);
    } else if (plusForSpace && c == ' ') {
      out.push_back('+');
    } else {
      auto b = static_cast<unsigned char>(c);
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  // Parsed in place: the result is not moved, string by string, out of a local.
  std::optional<Url> url(std::in_place);
  if (!parseInto(*url, text)) url.reset();
  return url;
}

bool Url::Parts::isHttp() const { return webScheme(scheme) != 0; }

bool Url::Parts::isHttps() const { return webScheme(scheme) == 2; }

bool Url::scan(std::string_view text, Parts& parts) {
  std::uint8_t seen = 0;
  if (text.empty() || !allowedInUrl(text, seen)) return false;
  std::string_view rest = text;

  // Scheme: ALPHA *(ALPHA / DIGIT / + - .) ":", its ':' before any '/', '?' or '#'.
  std::size_t colon = std::string_view::npos;
  // A ':' behind a delimiter belongs to no scheme, so "/a:b" has none.
  if (seen & kColon) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const std::uint8_t kind = kindOf(rest[i]);
      if (kind & kDelimiter) break;
      if (kind & kColon) {
        colon = i;
        break;
      }
    }
  }
  // A prefix that is no valid scheme is not an error: "1a:b" keeps an empty scheme and the whole
  // text becomes the path.
  if (colon != std::string_view::npos && colon > 0 && isAlpha(rest[0])) {
    std::string_view scheme = rest.substr(0, colon);
    bool ok = std::all_of(scheme.begin(), scheme.end(), [](char c) {
      return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
    if (ok) {
      parts.scheme = scheme;
      rest.remove_prefix(colon + 1);
    }
  }

  const bool http = webScheme(parts.scheme) != 0;
  const bool brackets = seen & kBracket;
  // The two slashes open an authority even without a scheme, as in "//h/p".
  if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
    rest.remove_prefix(2);
    // The authority, and in one pass its last '@' and last ':'.
    std::size_t end = rest.size();
    std::size_t lastAt = std::string_view::npos;
    std::size_t lastColon = std::string_view::npos;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const std::uint8_t kind = kindOf(rest[i]);
      if (kind & kDelimiter) {
        end = i;
        break;
      }
      if (kind & kAt) lastAt = i;
      if (kind & kColon) lastColon = i;
    }
    std::string_view authority = rest.substr(0, end);
    rest.remove_prefix(end);
    if (lastAt != std::string_view::npos) {
      authority.remove_prefix(lastAt + 1);  // user info is never kept
      parts.hasUserInfo = true;
      // The colon's index is counted anew from behind the '@'. In "u:p@h:80" the '@' is at 3 and
      // the last colon at 5, so it becomes 5 - 3 - 1 = 1, its place in "h:80". A colon before the
      // '@' belonged to the user info and is forgotten.
      lastColon = lastColon != std::string_view::npos && lastColon > lastAt
                      ? lastColon - lastAt - 1
                      : std::string_view::npos;
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed address holds colons of its own, so the last colon is not used here; a port must
    // follow the ']' directly. "[::1]:80" gives the host "[::1]", brackets kept, and the port 80.
    if (!authority.empty() && authority.front() == '[') {
      size_t close = authority.find(']');
      if (close == std::string_view::npos) return false;
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return false;
        port = after.substr(1);
      }
    } else if (lastColon != std::string_view::npos) {
      host = authority.substr(0, lastColon);
      port = authority.substr(lastColon + 1);
    }
    // A host with a bracket must begin with one, so "a[b" fails. A true hasBracket() also means
    // the host is not empty, which front() needs.
    if (brackets && hasBracket(host) && host.front() != '[') return false;
    // An empty port, as in "h:", is accepted and leaves parts.port as it was.
    if (!port.empty()) {
      // With five digits at most the sum stays within 99999, so it can't overflow before the check
      // against 65535.
      if (port.size() > 5) return false;
      int p = 0;
      for (const char c : port) {
        if (!isDigit(c)) return false;
        p = p * 10 + (c - '0');
      }
      if (p > 65535) return false;
      parts.port = p;
    }
    parts.host = host;
    if (http && host.empty()) return false;
  } else if (http) {
    return false;  // "http:foo" names no host
  }

  // The path ends at the first '?' or '#'; the query, if any, at the '#'.
  std::size_t q = std::string_view::npos;
  std::size_t hash = std::string_view::npos;
  if (seen & kDelimiter) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const char c = rest[i];
      if (c == '#') {
        hash = i;
        break;
      }
      // Only the first '?' splits: "a?b?c" has the query "b?c". Since the loop ends at the '#', a
      // '?' in the fragment starts no query.
      if (c == '?' && q == std::string_view::npos) q = i;
    }
  }
  // The fragment is cut off first. `q` lies before the '#', so it still fits the shortened text.
  if (hash != std::string_view::npos) {
    parts.fragment = rest.substr(hash + 1);
    if (parts.fragment.find('#') != std::string_view::npos) return false;
    rest = rest.substr(0, hash);
  }
  if (q != std::string_view::npos) {
    // Tells "a?" from "a", which both have an empty query.
    parts.hasQuery = true;
    parts.query = rest.substr(q + 1);
    rest = rest.substr(0, q);
  }
  // By now `rest` is the path alone, so brackets in the query or fragment are let through.
  if (brackets && hasBracket(rest)) return false;
  parts.path = rest;
  return true;
}

bool Url::parseInto(Url& url, std::string_view text) {
  Parts parts;
  // Nothing is written before the scan succeeds, so a refused text leaves `url` as it was.
  if (!scan(text, parts)) return false;
  url.text_.assign(text);
  url.scheme_ = base::asciiLowercase(parts.scheme);
  url.host_ = base::asciiLowercase(parts.host);
  url.port_ = parts.port;
  url.path_.assign(parts.path);
  url.query_.assign(parts.query);
  url.hasQuery_ = parts.hasQuery;
  url.fragment_.assign(parts.fragment);
  return true;
}

std::size_t Url::userInfoEnd(std::string_view text) {
  const std::size_t scheme = text.find("://");
  if (scheme == std::string_view::npos) return std::string_view::npos;
  const std::size_t start = scheme + 3;
  const std::string_view authority = text.substr(start, findDelimiter(text.substr(start)));
  const std::size_t at = authority.rfind('@');
  return at == std::string_view::npos ? at : start + at + 1;
}

// The path should be absolute: its leading '/' ends the empty authority. The first segment of
// "a/b" would be read as the host. A text that does not parse yields a default Url.
Url Url::fileUrl(std::string_view path) {
  std::string text = "file://" + encodePath(path);
  auto url = parse(text);
  return url ? *url : Url();
}

int Url::effectivePort() const {
  if (port_ >= 0) return port_;
  if (scheme_ == "http") return 80;
  if (scheme_ == "https") return 443;
  return -1;
}

std::string Url::path() const {
  // The scan has already checked the escapes of a parsed URL, so decoding fails only when the
  // bytes are not valid UTF-8; the encoded path is returned then.
  auto decoded = percentDecode(path_);
  return decoded ? *decoded : path_;
}

// Splits after decoding, so an escaped slash separates as well: "/a%2Fb" gives "a" and "b". Empty
// segments are dropped, and "/a//b/" gives the same two.
std::vector<std::string> Url::pathSegments() const {
  std::vector<std::string> out;
  std::string p = path();
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) out.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

std::string Url::lastPathComponent() const {
  auto segments = pathSegments();
  return segments.empty() ? std::string() : segments.back();
}

std::string Url::pathExtension() const {
  std::string last = lastPathComponent();
  size_t dot = last.rfind('.');
  // A leading dot marks no extension, so ".profile" has none; "a.tar.gz" gives "gz".
  if (dot == std::string::npos || dot == 0) return {};
  return last.substr(dot + 1);
}

std::string Url::filePath() const { return isFileUrl() ? path() : std::string(); }

Url::QueryItems Url::queryItems() const {
  QueryItems items;
  if (query_.empty()) return items;
  size_t i = 0;
  while (i <= query_.size()) {
    size_t j = query_.find('&', i);
    if (j == std::string::npos) j = query_.size();
    std::string_view pair(query_.data() + i, j - i);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      // Only the first '=' splits: "a=b=c" gives "a" with "b=c". Without one, substr() up to npos
      // takes the whole pair as the key and the value is empty.
      std::string_view k = pair.substr(0, eq);
      std::string_view v = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
      auto dk = percentDecode(k, true);
      auto dv = percentDecode(v, true);
      // Key and value fall back to their raw text independently, so one that can't be decoded does
      // not lose the pair.
      items.emplace_back(dk ? *dk : std::string(k), dv ? *dv : std::string(v));
    }
    i = j + 1;
  }
  return items;
}

// The first of several equal keys wins. A key without a value gives an empty string, not nullopt.
std::optional<std::string> Url::queryValue(std::string_view name) const {
  for (auto& [k, v] : queryItems())
    if (k == name) return v;
  return std::nullopt;
}

std::optional<std::string> Url::queryValueIgnoringCase(std::string_view name) const {
  for (auto& [k, v] : queryItems())
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return std::nullopt;
}

bool Url::hasQueryKeyIgnoringCase(std::string_view name) const {
  return queryValueIgnoringCase(name).has_value();
}

// The item must already be encoded, as it goes in unchanged. It is placed before the fragment:
// "p?a=1#f" with "b=2" gives "p?a=1&b=2#f". An empty item returns the text as it was.
std::string Url::appendingQuery(std::string_view item) const {
  std::string base = text_;
  std::string fragment;
  if (size_t hash = base.find('#'); hash != std::string::npos) {
    fragment = base.substr(hash);
    base.resize(hash);
  }
  if (!item.empty()) {
    if (base.find('?') == std::string::npos)
      base += '?';
    else if (base.back() != '?' && base.back() != '&')
      base += '&';
    base += item;
  }
  return base + fragment;
}

bool Url::sameOrigin(const Url& other) const {
  // Comparing effective ports makes an https URL without a port equal to one that names 443.
  return scheme_ == other.scheme_ && host_ == other.host_ &&
         effectivePort() == other.effectivePort();
}

bool Url::isUnder(const Url& base) const {
  if (!sameOrigin(base) || host_.empty()) return false;
  // Whole segments are compared, so "/ab" does not lie under "/a", while "/a" lies under itself. A
  // base without segments covers its entire origin.
  auto mine = pathSegments();
  auto theirs = base.pathSegments();
  // Must precede std::equal, which reads as many segments from `mine` as `theirs` has.
  if (theirs.size() > mine.size()) return false;
  return std::equal(theirs.begin(), theirs.end(), mine.begin());
}

// The three differ in the space and the slash: "a b/c" becomes "a+b%2Fc" here, "a%20b%2Fc" as a
// query value and "a%20b/c" as a path.
std::string Url::formEncode(std::string_view text) { return encode(text, false, true); }
std::string Url::encodeQueryValue(std::string_view text) { return encode(text, false, false); }
std::string Url::encodePath(std::string_view text) { return encode(text, true, false); }

std::optional<std::string> Url::percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
      // For "%41" this is 4 * 16 + 1 = 65, the letter 'A'. The index then skips the two digits,
      // and the loop's own step passes the '%'.
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else if (plusIsSpace && c == '+') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  // Checked on the complete result, because one character may be spread over several escapes.
  // "%FF" is a well-formed escape but fails here.
  if (!base::isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace net
