#include "TabrinData/MessageHandle/ResourceHandle/GroupNoticeHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(GroupNoticeHandler, NoticeHandler)


GroupNoticeHandler::GroupNoticeHandler() : groupDao(std::make_shared<BaseDAO>(kTableName)) {}

GroupNoticeHandler::~GroupNoticeHandler() = default;

void GroupNoticeHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  NoticeHandler::setTask(task, resource, type);
  task.tableName = kTableName;
}

void GroupNoticeHandler::saveResultFromDic(const base::Value& dic, int, bool) {
  base::Value rows = DMGroupNotice::parserGroupNotices(dic);
  rows.forEachItem([&dic](const base::Value& row) {
    if (row["read"].boolValue() || !readMarkHolds(kTableName, row["id"].stringValue(), dic)) return;
    base::Value read = row;  // the row of this save, made for it
    read.set("read", true);
  });
  groupDao->save(std::move(rows), kTaskMsgGroupNoticePushSaved, false);
}

void GroupNoticeHandler::sentTaskSuccessed(const base::Value& result, int type) {
  // The rows were changed when the change was asked for (changeNotices); from now on the
  // server's own copies carry a read mark, so only replies asked for until now are held.
  if (type != kTaskMsgMarkGroupNoticesRead) return;
  base::Value params = base::Value::dictionary();
  sentNoticePlaceholders(result, params);
  holdAcceptedReadMarks(kTableName, params);
}

base::Value GroupNoticeHandler::getGroupNotices() {
  base::Value notices = base::Value::array();
  const base::Value rows = GroupNoticeDAO().newestOfEachFold();
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      auto notice = base::make<DMGroupNotice>();
      notice->convertFromDBDic(row);
      notices.append(base::Value(notice));
    }
  }
  return notices;
}

base::Value GroupNoticeHandler::getGroupNoticeCount() { return base::Value(GroupNoticeDAO().unreadFoldCount()); }

base::Value GroupNoticeHandler::noticeIdsLike(const base::Value& noticeId) {
  return GroupNoticeDAO().idsInFoldOf(noticeId.stringValue());
}

void GroupNoticeHandler::changeNotices(const base::Value& noticeId, int type) {
  const base::Value ids = noticeIdsLike(noticeId);
  GroupNoticeDAO dao;
  // Held before the row changes: no reply saved after it takes the mark back.
  if (type == kTaskMsgMarkGroupNoticesRead) holdReadMarks(kTableName, ids, kMarkOnItsWay);
  const bool changed = type == kTaskMsgMarkGroupNoticesRead ? dao.markRead(ids, kTaskMsgGroupNoticePushSaved)
                                                           : dao.remove(ids, kTaskMsgGroupNoticePushSaved);
  // The server hears of it too, so later pages do not bring the notices back; the local
  // change stands whatever it answers.
  if (changed) handleCommonResource(ids, type);
}

// ---- routes ----

namespace {

// [notice id]: every notice of the user of that kind about that object.
MessageRoutes::Row changeNotices(int type) {
  return MessageRoutes::handler<GroupNoticeHandler>(type, [](int t, const base::Value& arg) {
    base::make<GroupNoticeHandler>()->changeNotices(arg[0], t);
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
