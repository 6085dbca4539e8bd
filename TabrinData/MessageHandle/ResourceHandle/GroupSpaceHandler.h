// Posts on a group's board (also the class group's and the organisations' pages): a new post
// written at once with status 1 and sent through the outbox, then updated in place with the
// server's copy (status "0") or marked 201; pages of posts stored (a refreshed page replaces
// the group's posts) and read back. Changes of the user's own posts are reported as 700373.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class GroupSpaceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(GroupSpaceHandler)

 public:
  static constexpr const char* kTableName = "_group_space";

  GroupSpaceHandler();
  ~GroupSpaceHandler() override;
  // Posts to the board of the group `groupId` ("" leaves the URL unset).
  void initWithId(const std::string& groupId);

  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  // The group's posts, newest first, or nil for a missing id; the newest one, or nil.
  base::Value getClassDataByOwnerId(const base::Value& groupId);
  base::Value getLatestClassDataByOwnerId(const base::Value& groupId);

 private:
  std::shared_ptr<BaseDAO> dao;
};
