/*
 * Turns the raw bytes of a client connection into a checked request. A connection's buffer goes
 * through scanHead() first, which drops leading line breaks and uses headLength() to tell whether
 * a whole head has arrived; that head then goes to parseHead(), which fills the fields or gives a
 * status to answer with. The remaining methods read the parsed fields and keep no state of their
 * own. The body is not read here: contentLength() only says how many bytes are to follow the head.
 */
#include "Platform/Net/LoopbackRequest.h"

#include <charconv>

#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

namespace net {

namespace {

// RFC 9110 token characters (method and field names).
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
    case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isTokenChar(c)) return false;
  return true;
}

// Field values: visible characters, spaces and tabs, and bytes of 0x80 and up.
bool isFieldValue(std::string_view s) {
  // The unsigned type matters: where char is signed, bytes of 0x80 and up would be negative and
  // fail the test against 0x20.
  for (unsigned char c : s)
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  return true;
}

// Next line of `text` from `pos` (without its CRLF or LF); false at the end.
bool nextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos > text.size()) return false;
  std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Steps past the end after an unterminated last line, so the next call returns false: "a\nb"
  // gives pos 2, then 4, which exceeds size 3. Text that ends in a line break yields one more,
  // empty line.
  pos = end + 1;
  return true;
}

}  // namespace

std::string LoopbackRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return {};
}

std::string LoopbackRequest::queryValue(const std::string& key) const {
  auto it = query.find(key);
  return it == query.end() ? std::string() : it->second;
}

std::optional<LoopbackRequest> LoopbackRequest::parseHead(std::string_view head, int* error) {
  // Writes the status only on failure; on success the caller's value stays untouched.
  auto fail = [error](int status) -> std::optional<LoopbackRequest> {
    if (error) *error = status;
    return std::nullopt;
  };
  std::size_t pos = 0;
  std::string_view line;
  // A client may send empty lines before the request line.
  do {
    if (!nextLine(head, pos, line)) return fail(400);
  } while (line.empty() && pos <= head.size());
  if (line.empty()) return fail(400);

  LoopbackRequest r;
  const auto sp1 = line.find(' ');
  const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  // Exactly two spaces are allowed. Without a first one, sp2 is npos as well, so this test covers
  // both.
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
    return fail(400);
  const std::string_view method = line.substr(0, sp1);
  const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = line.substr(sp2 + 1);
  if (!isToken(method)) return fail(400);
  // The length check comes first, so the fixed indexes below stay in range: in "HTTP/1.1" the
  // digits are at 5 and 7.
  if (version.size() != 8 || !base::hasPrefix(version, "HTTP/") || version[6] != '.' ||
      version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
    return fail(400);
  if (version[5] != '1') return fail(505);
  r.minorVersion = version[7] - '0';
  if (target.empty() || target.front() != '/') return fail(400);
  if (target.size() > kMaxTargetBytes) return fail(414);
  if (base::hasAsciiSpaceOrControl(target)) return fail(400);
  r.method = std::string(method);
  r.target = std::string(target);

  const auto question = target.find('?');
  auto path = Url::percentDecode(target.substr(0, question));
  // Checked after decoding, since "%00" becomes a NUL only then and would cut the path short in a
  // C call.
  if (!path || path->find('\0') != std::string::npos) return fail(400);
  r.path = std::move(*path);
  if (question != std::string_view::npos) {
    for (const auto& piece : base::split(target.substr(question + 1), "&")) {
      if (piece.empty()) continue;
      const auto eq = piece.find('=');
      auto key = Url::percentDecode(std::string_view(piece).substr(0, eq), true);
      // Only the first '=' splits: "a=b=c" gives "b=c" for "a", and a bare "a" gives an empty
      // value.
      auto value = eq == std::string::npos
                       ? std::optional<std::string>(std::string())
                       : Url::percentDecode(std::string_view(piece).substr(eq + 1), true);
      if (!key || !value) return fail(400);
      r.query.emplace(std::move(*key), std::move(*value));
    }
  }

  while (nextLine(head, pos, line)) {
    if (line.empty()) {
      if (pos >= head.size()) break;  // a trailing line break of the head itself
      return fail(400);
    }
    if (line.front() == ' ' || line.front() == '\t') return fail(400);  // obsolete folding
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return fail(400);
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = base::trimAsciiSpace(line.substr(colon + 1));
    // A space before the colon, as in "Host : x", is refused here because a space is no token
    // character.
    if (!isToken(name) || !isFieldValue(value)) return fail(400);
    r.headers.emplace_back(std::string(name), std::string(value));
  }
  // A bad length fails the whole head, so after a successful parse contentLength() holds a value.
  if (!r.contentLength()) return fail(400);
  return r;
}

std::optional<std::uint64_t> LoopbackRequest::contentLength() const {
  std::optional<std::uint64_t> length;
  for (const auto& [k, v] : headers) {
    if (!base::equalsIgnoringAsciiCase(k, "Content-Length")) continue;
    std::uint64_t n = 0;
    if (!base::isAsciiDigits(v)) return std::nullopt;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Catches numbers too large for 64 bits, which pass the digit check.
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    // Repeated fields must agree as numbers: 5 and 5 pass, 5 and 6 do not.
    if (length && *length != n) return std::nullopt;
    length = n;
  }
  return length.value_or(0);
}

bool LoopbackRequest::keepAlive() const {
  const std::string connection = header("Connection");
  bool close = false;
  bool keep = false;
  for (const auto& token : base::split(connection, ",")) {
    const auto t = base::trimAsciiSpace(token);
    if (base::equalsIgnoringAsciiCase(t, "close")) close = true;
    if (base::equalsIgnoringAsciiCase(t, "keep-alive")) keep = true;
  }
  // "close" wins when both tokens are present. Otherwise HTTP/1.1 stays open by default, and 1.0
  // only with "keep-alive".
  if (close) return false;
  return minorVersion >= 1 || keep;
}

std::size_t LoopbackRequest::headLength(std::string_view buffer) {
  for (std::size_t i = buffer.find('\n'); i != std::string_view::npos;
       i = buffer.find('\n', i + 1)) {
    if (i + 1 < buffer.size() && buffer[i + 1] == '\n') return i + 2;
    // In "A\r\n\r\nB" the first line feed is at 2, so the length is 5 and B stays for the next
    // read.
    if (i + 2 < buffer.size() && buffer[i + 1] == '\r' && buffer[i + 2] == '\n') return i + 3;
  }
  return std::string_view::npos;
}

LoopbackRequest::HeadScan LoopbackRequest::scanHead(std::string& buffer,
                                                    std::size_t maxHeadBytes) {
  std::size_t lead = 0;
  while (lead < buffer.size() && (buffer[lead] == '\r' || buffer[lead] == '\n')) ++lead;
  // Left in place, two leading line breaks would look like the blank line that ends a head.
  if (lead) buffer.erase(0, lead);
  if (buffer.empty()) return HeadScan::Empty;
  const std::size_t end = headLength(buffer);
  // A whole head is measured by its own length, so bytes of a body or a next request behind it do
  // not count; an unfinished one is measured by all that has arrived.
  if (end == std::string::npos ? buffer.size() > maxHeadBytes : end > maxHeadBytes)
    return HeadScan::TooLarge;
  return end == std::string::npos ? HeadScan::Partial : HeadScan::Complete;
}

}  // namespace net
