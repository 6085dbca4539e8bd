/*
 * Keeps a friend news feed for whichever user is logged in at the time of the call. Saves parse a
 * reply into rows and optionally clear the user's old ones first; reads query the table
 * synchronously, by time, and hand back either model objects or the newest time alone.
 */
#include "TabrinData/MessageHandle/ResourceHandle/FriendNewsHandler.h"

#include "TabrinCampusDatabase/DAO/FriendNewsDAO.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(FriendNewsHandler, ResourceHandler)

namespace {
base::Value userMatch() {
  return base::Value::dictionary({{"_friend_news_userId", CampusSingleton::sharedInstance()->currentUserID()}});
}
}  // namespace

FriendNewsHandler::FriendNewsHandler() : dao(std::make_shared<FriendNewsDAO>()) {}

FriendNewsHandler::~FriendNewsHandler() = default;

void FriendNewsHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  // The delete comes first, since afterwards it would take the new rows with it. Without refresh
  // the stored rows stay and the page is added to them.
  if (refresh) dao->deleteByParam(userMatch(), 0, false);
  dao->save(DMFriendNews::parserFriendNews(dic), kTaskMsgFriendNewsStored, false);
}

// Times are cast to integers for sorting because, compared as text, "9" would come before "10" in
// descending order.
base::Value FriendNewsHandler::getFriendNews() {
  base::Value list = base::Value::array();
  // Newest first, by the news' own time: the order of saving says nothing once an older page
  // has been added after a newer one.
  const base::Value rows = dao->searchWithSQL(
      "SELECT * FROM _friend_news WHERE _friend_news_userId = :user ORDER BY "
      "CAST(_friend_news_time AS INTEGER) DESC",
      base::Value::dictionary({{"user", CampusSingleton::sharedInstance()->currentUserID()}}), 0, true);
  if (auto array = rows.arrayRef()) {
    for (const auto& row : *array) {
      auto news = base::make<DMFriendNews>();
      news->convertFromDBDic(row);
      // The kind is known only once the row has been converted, so the filter sits here and not in
      // the query.
      if (news->type == DMFriendNews::kSharedToCampusSpace) continue;
      list.append(base::Value(news));
    }
  }
  return list;
}

// Nil covers three cases: no rows, a row without a time, and an empty time. Unlike getFriendNews,
// the query does not filter by kind, so the time may belong to an item the feed leaves out.
base::Value FriendNewsHandler::getLatestFriendNewTime() {
  const base::Value rows = dao->searchWithSQL(
      "SELECT _friend_news_time FROM _friend_news WHERE _friend_news_userId = :user ORDER BY "
      "CAST(_friend_news_time AS INTEGER) DESC LIMIT 1",
      base::Value::dictionary({{"user", CampusSingleton::sharedInstance()->currentUserID()}}), 0, true);
  if (rows.count() == 0) return {};
  const base::Value time = rows[0]["_friend_news_time"];
  return time.isPresent() && !time.stringValue().empty() ? time : base::Value();
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<FriendNewsHandler>(kTaskMsgSaveFriendNews, true),
    MessageRoutes::saveList<FriendNewsHandler>(kTaskMsgSaveMoreFriendNews, false),
    MessageRoutes::read<FriendNewsHandler>(kTaskMsgReadFriendNews, [](int, const base::Value&) {
      return base::make<FriendNewsHandler>()->getFriendNews();
    }),
    MessageRoutes::read<FriendNewsHandler>(kTaskMsgLatestFriendNewsTime, [](int, const base::Value&) {
      return base::make<FriendNewsHandler>()->getLatestFriendNewTime();
    }),
}));

}  // namespace
