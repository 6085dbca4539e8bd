// A page of the friends' news as the server sends it: any reply becomes rows or nil without
// failing; every row is a dictionary of the current user, kinds
// the feed cannot show are left out, and a row reads back into an item without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static const bool session = [] {
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "20001"}}));
    return true;
  }();
  (void)session;
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value rows = DMFriendNews::parserFriendNews(reply);
  if (!rows.isPresent()) return 0;
  if (!rows.isArray()) std::abort();
  const base::Value messages = reply["myspace"]["messages"];
  if (!messages.isArray() || rows.count() > messages.count()) std::abort();
  for (std::size_t i = 0; i < rows.count(); ++i) {
    const base::Value row = rows[i];
    if (!row.isDictionary()) std::abort();
    if (row["_friend_news_userId"].stringValue() != "20001") std::abort();
    // A refresh item's object is passed on as the server wrote it; the reading decodes it.
    const base::Value object = row["object_data"];
    // What the store gives back for such a row.
    base::Value stored = base::Value::dictionary();
    stored.set("_friend_news_message_type", row["message_type"]);
    stored.set("_friend_news_object_data", object);
    auto news = base::make<DMFriendNews>();
    news->convertFromDBDic(stored);
    // The item's record is made when first asked for.
    (void)news->objectData();
  }
  return 0;
}
