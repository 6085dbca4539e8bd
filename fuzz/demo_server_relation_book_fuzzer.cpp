// The demo server's secret-crush book: a "credit" query text through the unlock checks, and a
// crush list from the space profiles (any bytes) through the merge. Never a crash; an unlock
// succeeds only for the exact price (in decimal digits) and never leaves the balance below
// zero; a merged list always holds the book's own rows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "Platform/Base/Json.h"
#include "tools/demo-server/RelationService.h"

namespace {

constexpr const char* kBook = R"({"users": {"20001": {
  "crushes": [{"id": 1, "user_id": "2", "name": "甲", "avatar": "/a.jpg", "update": "10", "mutual": true}],
  "hidden": [{"id": 2, "user_id": "3"}, {"id": 3, "user_id": "4"}]}}})";

const std::string& bookFile() {
  static const std::string path = [] {
    char name[] = "/tmp/relation-book-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) {
      (void)!::write(fd, kBook, std::char_traits<char>::length(kBook));
      ::close(fd);
    }
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  long long balance = data[0] % 100;
  demo::RelationService book(bookFile(), [] { return std::optional<long long>(30); },
                             [&](const std::string&, long long delta) { return balance += delta; });
  if (data[0] & 0x80) {
    const auto result = book.unlock("20001", input);
    const bool known = result.status == "0" || result.status == "98" || result.status == "96" || result.status == "250";
    if (!known || balance < 0) std::abort();
    // The price in decimal digits, leading zeros allowed ("030" is thirty credits too).
    const std::size_t digits = input.find_first_not_of('0');
    const bool exactPrice = digits != std::string::npos && input.substr(digits) == "30";
    if (result.status == "0" && (!exactPrice || result.relation["state"].stringValue() != "2")) std::abort();
    return 0;
  }
  auto merged = book.listThrough([&](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
    return demo::DemoReply::json(input);
  });
  demo::RecordedRequest request;
  request.user = "20001";
  const demo::DemoReply reply = merged(request, {{"uid", "20001"}});
  const base::Value doc = base::Json::parse(reply.body);
  if (doc["status"].stringValue() == "0" && doc.valueForKeyPath("relations.relations").count() < 1) std::abort();
  return 0;
}
