/*
 * Shows an activity's result page by replacing three steps of the detail screen: the page post
 * that is sent, the reply type that is taken and the page loaded from the folder. Matching the
 * reply, loading and the script bridge are inherited.
 */
#include "UI/Activity/Controllers/MajorActivityResultController.h"

#include "Platform/Base/Settings.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Models/ActivityBridgeRoute.h"

BASE_REGISTER_CLASS(MajorActivityResultController, MajorActivityDetailController)

namespace {

// The session's student comes in several shapes: a DMStudent, a dictionary holding one under
// "record", or a plain dictionary. They are tried in that order.
std::string activityResultSchoolGroup() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) return record->school_group_id;
  if (auto record = student["record"].objectAs<DMStudent>()) return record->school_group_id;
  return student["school_group_id"].description();
}

}  // namespace

MajorActivityResultController::MajorActivityResultController() = default;
MajorActivityResultController::~MajorActivityResultController() = default;

void MajorActivityResultController::requestActivityDetail() {
  if (!activity()) return;
  // The school group stands where the detail screen puts the activity's own group, and the kind is
  // kResultPage whatever requestMsgType() says: group 77 and activity 345 end in "/77/345/1709".
  sendPagePost(kTaskMsgActivityWebResultPage,
               ApiURL::user("/campus/myspace/%@/%@/%@", {activityResultSchoolGroup(),
                                                         activity()->activityId.description(),
                                                         std::to_string(kResultPage)}));
}

bool MajorActivityResultController::handleMessage(int type, int result, base::Value arg) {
  // Caught here because the parent handles just the detail post's type; bridge answers still reach
  // it below.
  if (type == kTaskMsgActivityWebResultPage) {
    if (isOwnPagePost(arg)) takePagePost(result, arg);
    return false;
  }
  return MajorActivityDetailController::handleMessage(type, result, std::move(arg));
}

void MajorActivityResultController::requestDataWithURL(const std::string& folder) {
  loadPage(ActivityBridgeRoute::pageURL(base::Settings::getString("download_host"), folder, kResultPage,
                                        CampusSingleton::sharedInstance()->versionMark()),
           0);
}
