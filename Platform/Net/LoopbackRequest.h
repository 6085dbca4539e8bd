// net::LoopbackRequest: one request as the loopback server hands it to its hook, and the parser
// of a request head as a client sent it (request line and header fields, up to the blank line).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct LoopbackRequest {
  std::string method;
  std::string path;    // decoded path, without the query
  std::string target;  // the request target as sent
  std::multimap<std::string, std::string> query;
  HeaderList headers;
  std::string body;
  int minorVersion = 1;  // HTTP/1.<minorVersion>

  // First header of that name (case-insensitive), or "".
  std::string header(std::string_view name) const;
  // First query value of that key, or "".
  std::string queryValue(const std::string& key) const;

  // Parses a request head: the text up to, not including, the blank line that ends it. Lines
  // end in CRLF (a bare LF is accepted). The target must be origin-form ("/path?query"); the
  // path is percent-decoded and must decode to valid UTF-8 without NUL bytes; query values are
  // decoded with '+' as a space. `error` gets the status to answer with when nullopt comes
  // back: 400 for a malformed head, 414 for a target longer than kMaxTargetBytes, 505 for a
  // version other than HTTP/1.x.
  static std::optional<LoopbackRequest> parseHead(std::string_view head, int* error = nullptr);
  // The longest request target taken, as the common servers limit it.
  static constexpr std::size_t kMaxTargetBytes = 8 * 1024;

  // The length of the head at the start of `buffer`, up to and including the blank line that
  // ends it (CRLF or a bare LF); npos while the blank line has not arrived.
  static std::size_t headLength(std::string_view buffer);
  // What a connection's buffer holds so far, after dropping the line breaks before a request
  // line (some clients send one after a body): nothing, part of a head, a whole head within
  // `maxHeadBytes`, or a head longer than that.
  enum class HeadScan { Empty, Partial, Complete, TooLarge };
  static HeadScan scanHead(std::string& buffer, std::size_t maxHeadBytes);

  // The declared body length: 0 without Content-Length; nullopt for a malformed or
  // conflicting one.
  std::optional<std::uint64_t> contentLength() const;
  // Whether the client wants the connection kept after this request.
  bool keepAlive() const;
};

}  // namespace net
