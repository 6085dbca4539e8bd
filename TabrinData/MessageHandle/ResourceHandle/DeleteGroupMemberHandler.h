// Removing a member from a group: the server takes it as a PUT whose body lists the member's
// id; the local member row goes as any delete's.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

class DeleteGroupMemberHandler : public DeleteResourceHandler {
  BASE_DECLARE_CLASS(DeleteGroupMemberHandler)

 public:
  void initWithTableName(const std::string& table, const base::Value& resource, int refreshType,
                         const std::string& url, base::Value updateFilter = base::Value(),
                         FinishOperation finishOperation = nullptr) override;
  base::Value generateJson(const base::Value& resource) override;

  const std::string& friendId() const { return friendId_; }
  void setFriendId(std::string friendId) { friendId_ = std::move(friendId); }

 private:
  std::string friendId_;
};
