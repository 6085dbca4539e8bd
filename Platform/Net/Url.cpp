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
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}
constexpr bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
// What a character may be in a URL: not allowed, allowed as it stands (RFC 3986 reserved +
// unreserved), or the start of an escape. A table: every URL a request is made for is checked
// character by character, with one look-up each.
enum UrlChar : std::uint8_t { kNotInUrl, kInUrl, kEscape };
constexpr auto kUrlChars = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = isUnreserved(static_cast<char>(c)) ? kInUrl : kNotInUrl;
  for (char c : std::string_view(":/?#[]@!$&'()*+,;=")) table[static_cast<unsigned char>(c)] = kInUrl;
  table['%'] = kEscape;
  return table;
}();
// Where the authority or the path ends: the first '/', '?' or '#', or npos.
std::size_t findDelimiter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' || c == '?' || c == '#') return i;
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

bool Url::parseInto(Url& url, std::string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t kind = kUrlChars[static_cast<unsigned char>(text[i])];
    if (kind == kInUrl) continue;
    if (kind == kNotInUrl || i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
      return false;
  }
  url.text_.assign(text);
  std::string_view rest = text;

  // Scheme: ALPHA *(ALPHA / DIGIT / + - .) ":"
  size_t colon = rest.find(':');
  size_t firstDelim = findDelimiter(rest);
  if (colon != std::string_view::npos && colon > 0 &&
      (firstDelim == std::string_view::npos || colon < firstDelim) && isAlpha(rest[0])) {
    std::string_view scheme = rest.substr(0, colon);
    bool ok = std::all_of(scheme.begin(), scheme.end(), [](char c) {
      return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
    if (ok) {
      url.scheme_ = base::asciiLowercase(scheme);
      rest.remove_prefix(colon + 1);
    }
  }

  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    size_t end = findDelimiter(rest);
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      authority.remove_prefix(at + 1);  // user info is never kept
      url.hasUserInfo_ = true;
    }
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
      size_t close = authority.find(']');
      if (close == std::string_view::npos) return false;
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return false;
        port = after.substr(1);
      }
    } else if (auto c = authority.rfind(':'); c != std::string_view::npos) {
      host = authority.substr(0, c);
      port = authority.substr(c + 1);
    }
    if (hasBracket(host) && host.front() != '[') return false;
    if (!port.empty()) {
      if (port.size() > 5) return false;
      int p = 0;
      for (const char c : port) {
        if (!isDigit(c)) return false;
        p = p * 10 + (c - '0');
      }
      if (p > 65535) return false;
      url.port_ = p;
    }
    url.host_ = base::asciiLowercase(host);
    if (url.isHttp() && url.host_.empty()) return false;
  } else if (url.isHttp()) {
    return false;  // "http:foo" names no host
  }

  size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    url.fragment_.assign(rest.substr(hash + 1));
    if (url.fragment_.find('#') != std::string::npos) return false;
    rest = rest.substr(0, hash);
  }
  size_t q = rest.find('?');
  if (q != std::string_view::npos) {
    url.hasQuery_ = true;
    url.query_.assign(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  if (hasBracket(rest)) return false;
  url.path_.assign(rest);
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
  auto decoded = percentDecode(path_);
  return decoded ? *decoded : path_;
}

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
      std::string_view k = pair.substr(0, eq);
      std::string_view v = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
      auto dk = percentDecode(k, true);
      auto dv = percentDecode(v, true);
      items.emplace_back(dk ? *dk : std::string(k), dv ? *dv : std::string(v));
    }
    i = j + 1;
  }
  return items;
}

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
  return scheme_ == other.scheme_ && host_ == other.host_ &&
         effectivePort() == other.effectivePort();
}

bool Url::isUnder(const Url& base) const {
  if (!sameOrigin(base) || host_.empty()) return false;
  auto mine = pathSegments();
  auto theirs = base.pathSegments();
  if (theirs.size() > mine.size()) return false;
  return std::equal(theirs.begin(), theirs.end(), mine.begin());
}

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
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else if (plusIsSpace && c == '+') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  if (!base::isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace net
