/*
 * Takes a URL apart in split(), which both URL constructors share, and joins the pieces again in
 * buildURLString(). The path and the parameter values are held decoded and escaped on the way out,
 * while keys stay as written in both directions.
 */
#include "Toolkit/URLComponents.h"

#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

namespace {

// The path without "." segments and with each ".." taking the segment before it away.
std::string standardizedPath(const std::string& path) {
  if (path.empty()) return path;
  const bool absolute = path.front() == '/';
  const bool trailing = path.size() > 1 && path.back() == '/';
  std::vector<std::string> kept;
  for (const std::string& segment : base::split(path, "/")) {
    // Dropping empty segments also merges doubled slashes: "/a//b/../c/" becomes "/a/c/". A ".."
    // with nothing left to take away is ignored.
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(segment);
  }
  std::string out = (absolute ? "/" : "") + base::join(kept, "/");
  if (trailing && !kept.empty()) out += "/";
  return out;
}

}  // namespace

URLComponents::URLComponents(const net::Url& url) { split(url); }

URLComponents::URLComponents(std::string_view urlString) {
  if (auto url = net::Url::parse(urlString)) split(*url);
}

void URLComponents::split(const net::Url& url) {
  // The base is built by appending, so split() expects to run once, on a new object.
  if (!url.scheme().empty()) baseURLString_ = url.scheme() + "://";
  baseURLString_ += url.host();
  if (url.port() >= 0) baseURLString_ += ":" + std::to_string(url.port());

  std::string path = standardizedPath(url.encodedPath());
  // The size test keeps a lone "/" as the path.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  // Decoding comes after the segments are settled, so an escaped slash or dot is not taken for
  // path structure. A text that fails to decode is kept as it stands.
  relativePath_ = net::Url::percentDecode(path).value_or(path);

  if (!url.hasQuery()) return;
  for (const std::string& piece : base::split(url.query(), "&")) {
    const std::size_t eq = piece.find('=');
    if (eq == std::string::npos) continue;
    const std::size_t next = piece.find('=', eq + 1);
    // "k=v=w" has eq 1 and next 3, so one character, "v", is taken; "k=" gives an empty value.
    const std::string raw = piece.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    mutableParamaters().set(piece.substr(0, eq), base::Value(net::Url::percentDecode(raw).value_or(raw)));
  }
}

// split() and setParamaterValue() write through the returned value, so it has to refer to the same
// dictionary as paramaters_.
base::Value URLComponents::mutableParamaters() {
  if (!paramaters_.isDictionary()) paramaters_ = base::Value::dictionary();
  return paramaters_;
}

void URLComponents::setParamaterValue(std::string_view value, std::string_view key) {
  mutableParamaters().set(std::string(key), base::Value(std::string(value)));
}

std::optional<std::string> URLComponents::paramaterValueForKey(std::string_view key) const {
  if (!paramaters_.isDictionary()) return std::nullopt;
  const base::Value value = paramaters_[key];
  if (!value.isPresent()) return std::nullopt;
  return value.stringValue();
}

std::string URLComponents::buildURLString() const {
  // The path keeps "/" and the characters a path may hold; "?" and "#" are escaped so that a
  // path never turns into a query or a fragment.
  std::string text = baseURLString_ + base::percentEscape(relativePath_, "-._~:/@!$&'()*+,;=");
  if (paramaters_.isDictionary() && paramaters_.count() > 0) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : *paramaters_.dictionaryRef()) {
      // "&", "=", "+" and "#" are not among the kept characters, so a value "a&b" goes out as
      // "a%26b". The key is not escaped here and must already be fit for a query.
      pairs.push_back(key + "=" + base::percentEscape(value.stringValue(), "-._~!$'()*"));
    }
    text += "?" + base::join(pairs, "&");
  }
  return text;
}

std::optional<net::Url> URLComponents::buildURL() const { return net::Url::parse(buildURLString()); }
