// A URL split into a base (scheme, host and port), a decoded path and a dictionary of decoded
// query parameters, which callers read or change and join back into a URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class Url;
}

class URLComponents : public base::Object {
 public:
  URLComponents() = default;
  // Splits the URL: "." and ".." segments are removed first; the base is "scheme://host" plus
  // ":port" when the URL names one; the path is decoded without a final "/"; each query piece
  // "k=v" gives k (as written) and v (decoded, up to a second "="); pieces without "=" are
  // skipped and a later key replaces an earlier one.
  explicit URLComponents(const net::Url& url);
  // The same for a text; a text that is no URL leaves every piece unset.
  explicit URLComponents(std::string_view urlString);

  const std::string& baseURLString() const { return baseURLString_; }
  void setBaseURLString(std::string value) { baseURLString_ = std::move(value); }
  const std::string& relativePath() const { return relativePath_; }
  void setRelativePath(std::string value) { relativePath_ = std::move(value); }

  // The parameters (string -> string), nil when there are none yet.
  const base::Value& paramaters() const { return paramaters_; }
  void setParamaters(base::Value paramaters) { paramaters_ = std::move(paramaters); }
  // The dictionary, created empty when there is none.
  base::Value mutableParamaters();
  void setParamaterValue(std::string_view value, std::string_view key);
  std::optional<std::string> paramaterValueForKey(std::string_view key) const;

  // base + the encoded path + "?" and "key=value" pairs joined by "&" (values encoded so that
  // none breaks the query); nullopt when the text is no valid URL.
  std::optional<net::Url> buildURL() const;
  // The text buildURL() parses.
  std::string buildURLString() const;

 private:
  void split(const net::Url& url);

  std::string baseURLString_;
  std::string relativePath_;
  base::Value paramaters_;
};
