// The user's answer to an invitation into a group, through the outbox: the notice is marked as
// being answered ("1") at once; the server's acceptance removes it (with its copies of the
// same sender, kind and object), a definitive refusal by the server removes it as well, and a
// failure without a definitive answer (no reply, a server error, 401, 408 or 429) makes it
// answerable again ("0"). Every change is reported as 700381.
//
// GroupRequstHandler answers another user's request to join a group the user manages.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class GroupResponseHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(GroupResponseHandler)

 public:
  GroupResponseHandler();
  ~GroupResponseHandler() override;
  void initWithGroupId(const std::string& groupId, const std::string& noticeId);

  void saveToDataBase(const base::Value& resource, int type) override;
  // The rest of the answer ({"accept": "true" / "false"}, and the requester's "id") as JSON.
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // The server answered for good: a 4xx other than 401, 408 and 429.
  static bool isDefinitiveRefusal(int httpCode);

 protected:
  // The path after the user: invitations and join requests differ only here.
  virtual const char* answerPath() const { return "/enterprise/1/group/%@/response-invite/%@"; }

 private:
  void setNoticeStatus(const std::string& noticeId, const char* status);
  void deleteNotice(const std::string& noticeId);

  std::shared_ptr<BaseDAO> dao;
  std::string noticeId_;
};
