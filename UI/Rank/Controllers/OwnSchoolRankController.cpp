/*
 * Fetches the ranking and photo wall of the current student's school and hands the replies to the
 * base page. Each appearance starts the wall again at its first page and renews the school-mate
 * label, while changPhote continues from the cursor of the last successful wall reply. The request
 * URLs all carry the school's group id.
 */
#include "UI/Rank/Controllers/OwnSchoolRankController.h"

#include "Platform/Base/Format.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(OwnSchoolRankController, BaseRankController)

namespace {

// Read afresh for each URL, so a request follows whoever is the current student when it is built.
std::string ownSchoolGroupId() { return DMStudent::currentStudent()->school_group_id; }

}  // namespace

OwnSchoolRankController::OwnSchoolRankController() = default;
OwnSchoolRankController::~OwnSchoolRankController() = default;

std::string OwnSchoolRankController::rankURL() {
  return ApiURL::user("/campus/rank/%@?after=1&limit=30", {ownSchoolGroupId()});
}

std::string OwnSchoolRankController::photoWallURL() {
  return ApiURL::user("/campus/myspace/%@/photo_wall?after=1&limit=%@",
                      {ownSchoolGroupId(), std::to_string(kPhotoWallLimit)});
}

std::string OwnSchoolRankController::photoWallURL(const std::string& before) {
  return ApiURL::user("/campus/myspace/%@/photo_wall?before=%@&limit=%@",
                      {ownSchoolGroupId(), before, std::to_string(kPhotoWallLimit)});
}

void OwnSchoolRankController::viewWillAppear(bool animated) {
  BaseRankController::viewWillAppear(animated);
  sendMessage(kTaskMsgWeeklyRankSchool, base::Value(rankURL()));
  sendMessage(kTaskMsgPhotoWallSchool, base::Value(photoWallURL()));
  updateSchoolMateLabel();
}

void OwnSchoolRankController::updateSchoolMateLabel() {
  ui::Label* label = shoolMateCountLb();
  if (!label) return;
  // Shown again first, since an earlier call without a count may have hidden it. A count of "25"
  // gives "已有25位校友"; an empty one hides the label and resets its number to 0.
  label->setAlpha(1);
  const std::string count = DMStudent::currentStudent()->shoolMateCount;
  if (!count.empty()) {
    label->setText(base::format(kSchoolMateFormat, count));
  } else {
    label->setAlpha(0);
    label->setText(base::format(kSchoolMateFormat, "0"));
  }
}

void OwnSchoolRankController::changPhote() {
  if (!before()) {
    TabrinToast::show(kNoMorePhotos);
    return;
  }
  sendMessage(kTaskMsgPhotoWallSchool, base::Value(photoWallURL(*before())));
}

bool OwnSchoolRankController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgWeeklyRankSchool) {
    // A failure leaves the earlier ranking and header in place.
    if (result != 0) return false;
    setRankArr(ranksFromReply(arg));
    refreshTopView();
    return true;
  }
  if (type == kTaskMsgPhotoWallSchool && result == 0) {
    updatePhotoWallWithData(arg);
    setBefore(cursorFromReply(arg));
  }
  return false;
}
