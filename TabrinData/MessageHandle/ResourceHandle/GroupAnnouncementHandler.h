// Publishes a new group announcement through the outbox: the announcement shows at once from a
// pending "_groups_announcement" row (status 1, keyed by its local id, which is also the task
// id), its files are uploaded first, the announcement is the main job, and the outcome
// replaces the pending row with the server's copy or removes it. Every change is reported as
// 700133, so an open announcement list reloads.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class GroupAnnouncementHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(GroupAnnouncementHandler)

 public:
  static constexpr int kTaskMsgPublishAnnouncement = ::kTaskMsgPublishAnnouncement;
  static constexpr int kAnnouncementsChangedType = ::kTaskMsgAnnouncementsChanged;
  static constexpr const char* kTableName = "_groups_announcement";

  GroupAnnouncementHandler();

  // The resource is the announcement post (a DMSpace: message type 2002, space type 5, the
  // group's id as owner).
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  // Sets the group's space-message URL; the body is the post's space-message JSON ("cancel
  // task" without a post).
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
