// The members of a group in "_group_members" (a refreshed list replaces the group's members;
// reported as 700164), and invitations of friends into a group sent through the outbox.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class GroupMemberHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(GroupMemberHandler)

 public:
  GroupMemberHandler();
  ~GroupMemberHandler() override;
  void initWithGroupId(const std::string& groupId);

  base::Value generateJson(const base::Value& resource) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The group's members in storage order.
  base::Value getMemberWithGroupId(const base::Value& groupId);

 private:
  std::shared_ptr<BaseDAO> dao;
};
