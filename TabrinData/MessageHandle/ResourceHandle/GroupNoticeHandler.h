// The group notices of the current user in "_group_notice" (join requests, invitations,
// changes of groups): saved from the server, read folded (GroupNoticeDAO: the newest notice of
// each sender, kind and object), counted over the same folds, and marked read or deleted at
// once locally, the server being told through the outbox. Every change is reported as 700381.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandle/NoticeHandler.h"

class GroupNoticeHandler : public NoticeHandler {
  BASE_DECLARE_CLASS(GroupNoticeHandler)

 public:
  static constexpr const char* kTableName = "_group_notice";

  GroupNoticeHandler();
  ~GroupNoticeHandler() override;

  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // Nothing: the rows changed when the change was asked for.
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // Marks read (700382) or deletes (700383) the fold of `noticeId` at once, then tells the
  // server.
  void changeNotices(const base::Value& noticeId, int type);

  // One DMGroupNotice per collapsed group, newest first.
  base::Value getGroupNotices();
  // The collapsed groups whose notice is unread (an integer).
  base::Value getGroupNoticeCount();
  // The ids of the user's notices in the fold of the given one.
  static base::Value noticeIdsLike(const base::Value& noticeId);

 private:
  std::shared_ptr<BaseDAO> groupDao;
};
