// The request address of a reply, as the detail pages match results to their item: any reply
// (JSON) and an id (the input's first line). A match never crashes, an empty id never matches,
// and only an address that parses names an item, a space or a delete.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string id(input.substr(0, newline == std::string_view::npos ? input.size() : newline));
  const std::string body(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
  const base::Value reply = base::Json::parse(body);
  if (requestPathNamesItem(reply, "")) std::abort();
  if (requestPathNamesItem(reply, id)) {
    // Only an address that parses names an item.
    if (id.empty() || !net::Url::parse(reply["VxUploadModule_url"].description())) std::abort();
  }
  // The space a request writes into: the same rules, and never a space of no one.
  if (requestIsInSpace(reply, "")) std::abort();
  if (requestIsInSpace(reply, id) && !requestURLOf(reply)) std::abort();
  // The deletes by shape: never of an empty id, only with an address that parses, and a post's
  // comment, one's own post and a hall post are three shapes no address has at once.
  if (requestDeletesCommentOf(reply, "") || requestDeletesOwnPost(reply, "") || requestDeletesHallPost(reply, id, "")) {
    std::abort();
  }
  const bool comment = requestDeletesCommentOf(reply, id);
  const bool own = requestDeletesOwnPost(reply, id);
  const bool hall = requestDeletesHallPost(reply, id, id);
  if ((comment || own || hall) && !requestURLOf(reply)) std::abort();
  if (int(comment) + int(own) + int(hall) > 1) std::abort();
  return 0;
}
