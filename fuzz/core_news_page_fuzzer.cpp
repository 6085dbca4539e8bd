// A news page as the server sends it, with the URL it was fetched from on the first line: the
// layout of a first and of a later page keeps every item exactly once with a known layout code,
// and the owner id taken from a result page's URL is one path segment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityResultCatagoryHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/EntertainmentHandler.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string url(newline == std::string_view::npos ? input : input.substr(0, newline));
  const std::string_view body =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  const std::string owner = ActivityResultCatagoryHandler::ownerFromURL(url);
  if (owner.find_first_of("/?#") != std::string::npos || owner.size() > url.size()) std::abort();

  const base::Value page = base::Json::parse(body);
  if (!page.isArray()) return 0;
  static const std::set<std::string> kCodes = {"0", "1", "2", "3", "4", "5", "6"};
  for (bool first : {true, false}) {
    const base::Value rows = EntertainmentHandler::layoutPage(page, first);
    if (rows.count() != page.count()) std::abort();
    for (std::size_t i = 0; i < rows.count(); ++i) {
      if (!kCodes.count(rows[i]["show_type"].stringValue())) std::abort();
    }
  }
  return 0;
}
