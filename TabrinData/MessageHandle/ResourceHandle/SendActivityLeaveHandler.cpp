#include "TabrinData/MessageHandle/ResourceHandle/SendActivityLeaveHandler.h"

#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(SendActivityLeaveHandler, ContestPostHandler)
BASE_REGISTER_CLASS(SendSuperScholarLeaveHandler, SendActivityLeaveHandler)

std::string SendActivityLeaveHandler::postURL(const DMSpace& post, const std::string& activityId) const {
  return ApiURL::user("/telecom/%@/user/%@/personal", {activityId, post.owner});
}

int SendActivityLeaveHandler::completionType() const { return kTaskMsgContestFanMessagesStored; }
int SendSuperScholarLeaveHandler::completionType() const { return kTaskMsgContestSisterFanMessagesStored; }
