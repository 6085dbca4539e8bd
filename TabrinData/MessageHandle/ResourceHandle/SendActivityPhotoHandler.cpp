#include "TabrinData/MessageHandle/ResourceHandle/SendActivityPhotoHandler.h"

#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(SendActivityPhotoHandler, ContestPostHandler)
BASE_REGISTER_CLASS(SendTelecomResourceHandler, SendActivityPhotoHandler)

std::string SendActivityPhotoHandler::postURL(const DMSpace&, const std::string& activityId) const {
  return ApiURL::user("/telecom/%@/user/music", {activityId});
}

int SendActivityPhotoHandler::completionType() const { return kTaskMsgContestPhotosStored; }
int SendTelecomResourceHandler::completionType() const { return kTaskMsgContestSisterWorksStored; }
