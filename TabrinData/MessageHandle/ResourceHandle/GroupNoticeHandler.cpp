#include "TabrinData/MessageHandle/ResourceHandle/GroupNoticeHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(GroupNoticeHandler, NoticeHandler)

namespace {

// The user's notices, one row per sender, kind and object; `order` picks the row order the
// grouping starts from.
std::string collapsed(const char* order) {
  return base::format(
      "SELECT * FROM (SELECT * FROM _group_notice WHERE _group_notice_userID = :user ORDER BY _group_notice_time "
      "%@) GROUP BY _group_notice_userID, _group_notice_type, _group_notice_object_data",
      order);
}

}  // namespace

GroupNoticeHandler::GroupNoticeHandler() : groupDao(std::make_shared<BaseDAO>(kTableName)) {}

GroupNoticeHandler::~GroupNoticeHandler() = default;

void GroupNoticeHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  NoticeHandler::setTask(task, resource, type);
  task.tableName = kTableName;
}

void GroupNoticeHandler::saveResultFromDic(const base::Value& dic, int, bool) {
  groupDao->save(DMGroupNotice::parserGroupNotices(dic), kTaskMsgGroupNoticePushSaved, false);
}

void GroupNoticeHandler::sentTaskSuccessed(const base::Value& result, int type) {
  base::Value params = base::Value::dictionary();
  const std::string placeholders = sentNoticePlaceholders(result, params);
  if (placeholders.empty()) return;
  const std::string sql =
      type == kTaskMsgMarkGroupNoticesRead
          ? base::format("UPDATE _group_notice SET _group_notice_read = 'true' WHERE _group_notice_id IN (%@)", placeholders)
          : base::format("DELETE FROM _group_notice WHERE _group_notice_id IN (%@)", placeholders);
  groupDao->update(sql, params, kTaskMsgGroupNoticePushSaved, false);
}

base::Value GroupNoticeHandler::getGroupNotices() {
  base::Value notices = base::Value::array();
  const base::Value rows =
      groupDao->searchWithSQL(collapsed("DESC") + " ORDER BY _group_notice_time DESC", CampusSingleton::userQueryParams(), 0, true);
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      auto notice = base::make<DMGroupNotice>();
      notice->convertFromDBDic(row);
      notices.append(base::Value(notice));
    }
  }
  return notices;
}

base::Value GroupNoticeHandler::getGroupNoticeCount() {
  const base::Value rows = groupDao->searchWithSQL(
      "SELECT COUNT(*) AS unread FROM (" + collapsed("ASC") + ") WHERE _group_notice_read = 'false'", CampusSingleton::userQueryParams(), 0,
      true);
  return base::Value(rows.count() > 0 ? static_cast<int>(rows[0]["unread"].intValue()) : 0);
}

base::Value GroupNoticeHandler::noticeIdsLike(const base::Value& noticeId) {
  base::Value params = CampusSingleton::userQueryParams();
  params.set("id", noticeId.stringValue());
  const base::Value rows = std::make_shared<BaseDAO>(kTableName)->searchWithSQL(
      "SELECT _group_notice_id FROM _group_notice AS n WHERE _group_notice_userID = :user AND EXISTS (SELECT 1 FROM "
      "_group_notice AS given WHERE given._group_notice_id = :id AND given._group_notice_type = n._group_notice_type "
      "AND given._group_notice_object_data = n._group_notice_object_data)",
      params, 0, true);
  base::Value ids = base::Value::array();
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) ids.append(row["_group_notice_id"]);
  }
  return ids;
}

// ---- routes ----

namespace {

// [notice id]: every notice of the user of that kind about that object.
MessageRoutes::Row changeNotices(int type) {
  return MessageRoutes::handler<GroupNoticeHandler>(type, [](int t, const base::Value& arg) {
    base::make<GroupNoticeHandler>()->handleCommonResource(GroupNoticeHandler::noticeIdsLike(arg[0]), t);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<GroupNoticeHandler>(kTaskMsgSaveGroupNotices, true),
    MessageRoutes::read<GroupNoticeHandler>(kTaskMsgReadGroupNotices, [](int, const base::Value&) {
      return base::make<GroupNoticeHandler>()->getGroupNotices();
    }),
    MessageRoutes::read<GroupNoticeHandler>(kTaskMsgUnreadGroupNoticeCount, [](int, const base::Value&) {
      return base::make<GroupNoticeHandler>()->getGroupNoticeCount();
    }),
    changeNotices(kTaskMsgMarkGroupNoticesRead),
    changeNotices(kTaskMsgDeleteGroupNotices),
}));

}  // namespace
