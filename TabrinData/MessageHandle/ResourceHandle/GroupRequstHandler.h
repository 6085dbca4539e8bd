// The user's answer to another user's request to join a group the user manages; behaves as
// the answer to an invitation.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/GroupResponseHandler.h"

class GroupRequstHandler : public GroupResponseHandler {
  BASE_DECLARE_CLASS(GroupRequstHandler)

 protected:
  const char* answerPath() const override { return "/enterprise/1/group/%@/response/%@"; }
};
