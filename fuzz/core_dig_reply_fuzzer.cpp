// A dig reply as the server sends it: the "creditMessage" record with its recommended posts or
// news. Posts win over news and only space types 0 and 4 become posts; whatever the shapes,
// reading takes what it is given without failing, the views fill from the record, and the
// match of the reply's request path to a page's item holds for any path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMNews.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/DigPost/Models/UserCreditMessage.h"
#include "UI/DigPost/Views/DigResultCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  // Whichever URL the reply names, the page's matcher answers without failing.
  requestPathNamesItem(reply, "m1");
  auto record = UserCreditMessage::fromReply(reply);
  if (!record) {
    if (reply["creditMessage"].isDictionary()) std::abort();
    return 0;
  }
  if (!record->messages.empty() && !record->news.empty()) std::abort();
  const base::Value posts = reply["creditMessage"]["messages"];
  if (record->messages.size() > posts.count()) std::abort();
  for (const auto& post : record->messages) {
    if (!post) std::abort();
    DigResultCell::descriptionForPost(*post);
  }
  for (const auto& item : record->news)
    if (!item) std::abort();
  return 0;
}
