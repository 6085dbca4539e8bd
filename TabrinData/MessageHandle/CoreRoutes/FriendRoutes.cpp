// The core dispatcher's rows for friends, SMS states, notices and invitation records answered
// by table objects, by the put handler or by the friends feature's handler (found by class
// name). The core's friend, relation, notice and invitation handlers register their own rows.
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/DAO/InviteRecoredDAO.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/DataModel/DMRelation.h"

namespace {

using Row = MessageRoutes::Row;

std::string relationId(const base::Value& arg) {
  auto relation = arg.objectAs<DMRelation>();
  return relation ? relation->relation_id : std::string();
}

Row saveFriends(int type, bool refreshFromReply) {
  return MessageRoutes::named(type, "FriendHandler",
                              [refreshFromReply](ResourceHandler& handler, int t, const base::Value& arg) {
                                handler.saveResultFromDic(arg, t, refreshFromReply && arg["refresh_flag"].boolValue());
                              });
}

// A change of a friendship, written to the friend's own path.
Row changeFriendship(int type) {
  return MessageRoutes::named(type, "FriendHandler", [](ResourceHandler& handler, int t, const base::Value& arg) {
    handler.setUrl(ApiURL::user("/friend/%@", {arg["_friends_id"].stringValue()}));
    handler.handleCommonResource(arg, t);
  });
}

// A change of an SMS invitation's state.
Row changeSmsStatus(int type) {
  return MessageRoutes::named(type, "FriendHandler", [](ResourceHandler& handler, int t, const base::Value& arg) {
    handler.setUrl(ApiURL::user("/sms/%@/%@", {arg["_friends_id"].stringValue(), arg["_friends_friend"].stringValue()}));
    handler.handleCommonResource(arg, t);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    // friends
    saveFriends(kTaskMsgSaveFriends, true),
    saveFriends(kTaskMsgSaveMoreFriends, false),
    changeFriendship(kTaskMsgChangeFriendship),
    changeFriendship(kTaskMsgChangeFriendship572),
    changeSmsStatus(kTaskMsgChangeSmsStatus),
    changeSmsStatus(kTaskMsgChangeSmsStatus472),
    // the current user's friendship with a user, as a record (the last row read), or nil
    MessageRoutes::table(kTaskMsgReadFriendOfUser, [](int, const base::Value& arg) {
      const base::Value rows = std::make_shared<FriendDAO>()->SearchPeople(arg.stringValue());
      if (rows.count() == 0) return base::Value();
      auto record = base::make<DMFriend>();
      record->convertFromDBDic(rows[rows.count() - 1]);
      return base::Value(record);
    }),
    // a friend's alias, changed locally once the server accepted it
    MessageRoutes::handler<PutResourceHandler>(kTaskMsgFriendAlias, [](int type, const base::Value& arg) {
      const std::string alias = arg["alias"].stringValue();
      // The search key follows what the list shows: the alias, or the name once it is cleared
      // (a key made of nothing would hide the friend from every search and sort them first).
      std::string key = alias;
      if (key.empty()) {
        const base::Value rows = std::make_shared<FriendDAO>()->SearchPeople(arg["friend"].stringValue());
        if (rows.count() > 0) key = rows[rows.count() - 1]["_friends_name"].stringValue();
      }
      auto handler = base::make<PutResourceHandler>();
      handler->initWithTableName(
          "_friends",
          base::Value::dictionary({{"_friends_user", CampusSingleton::signedInUserID()}, {"_friends_id", arg["id"]}}),
          base::Value::dictionary({{"_friends_alias", alias},
                                   {"_friends_pinyin", key.empty() ? std::string() : MiscExtension::mixedPinyin(key)}}),
          kTaskMsgFriendsRefresh,
          ApiURL::user("/friend/alias/%@/%@", {arg["id"].stringValue(), arg["friend"].stringValue()}));
      handler->handleCommonResource(arg, type);
    }),
    // notices and invitation records of the current user
    MessageRoutes::table(kTaskMsgReadAllNotices, [](int type, const base::Value&) {
      auto dao = std::make_shared<NoticeDAO>();
      return dao->searchWithSQL("SELECT * FROM " + dao->tableName() +
                                    " WHERE _notice_current_user_id = :user ORDER BY _notice_time DESC",
                                CampusSingleton::userQueryParams(), type, false);
    }),
    MessageRoutes::table(kTaskMsgReadInviteRecords, [](int type, const base::Value&) {
      return std::make_shared<InviteRecoredDAO>()->searchWithSQL(
          // In the order stored: the screen lists the last first.
          "SELECT * FROM _invite_record WHERE _invite_record_current_userId = :user ORDER BY rowid",
          CampusSingleton::userQueryParams(), type, false);
    }),
    // deletes of friends and relations
    DeleteResourceHandler::route(kTaskMsgDeleteFriend, {"_friends", kTaskMsgFriendsRefresh, [](const base::Value& arg) {
      return ApiURL::user("/friend/%@", {arg.stringValue()});
    }}),
    // a relation record: its integer id, as text, names the row and the path
    DeleteResourceHandler::route(kTaskMsgDeleteRelation, {"_relation", kTaskMsgRelationDeleted,
        [](const base::Value& arg) { return ApiURL::user("/campus/relation/%@", {relationId(arg)}); },
        [](const base::Value& arg) { return base::Value(relationId(arg)); }}),
}));

}  // namespace
