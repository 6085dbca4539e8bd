// The group notices of the current user in "_group_notice" (join requests, invitations,
// changes of groups): saved from the server, read collapsed (notices of one kind about one
// object count as one), counted, and marked read or deleted on the server and then locally.
// Every change is reported as 700381.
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
  // Marks read (700382) or deletes (700383) the notices named in the sent body.
  void sentTaskSuccessed(const base::Value& result, int type) override;

  // One DMGroupNotice per collapsed group, newest first.
  base::Value getGroupNotices();
  // The collapsed groups whose notice is unread (an integer).
  base::Value getGroupNoticeCount();
  // The ids of the user's notices of the same kind and object as the given one.
  static base::Value noticeIdsLike(const base::Value& noticeId);

 private:
  std::shared_ptr<BaseDAO> groupDao;
};
