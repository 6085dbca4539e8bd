// A server reply as the request engine reads it: the first line is the request's URL, the rest
// the body. Reading the result code and moving the list's paging state never crash, and a
// rewritten URL is always a URL the engine could send again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string url(newline == std::string_view::npos ? input : input.substr(0, newline));
  const std::string_view body =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  const std::string key = PagingTable::withoutPagingPart(url);
  if (key.size() > url.size()) std::abort();
  PagingTable paging;
  paging.rewrite(url, key);
  const base::Value reply = base::Json::parse(body);
  if (reply.isDictionary()) {
    UpLoadResource::resultCodeForReply(reply);
    paging.update(reply, url, key);
    // The next request of the same list starts from the state the reply left.
    paging.rewrite(url, key);
    paging.update(reply, url, key);
  }
  return 0;
}
