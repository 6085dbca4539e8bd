/*
 * Fetches the ranking and photo wall of all schools and feeds the replies to the base page.
 * didInit sends both first requests; handleMessage passes the ranking to refreshTopView and the
 * wall to updatePhotoWallWithData, then stores the wall's cursor. changPhote builds its request
 * from that cursor, so what it asks for depends on the last successful wall reply.
 */
#include "UI/Rank/Controllers/AllRankController.h"

#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(AllRankController, BaseRankController)

AllRankController::AllRankController() = default;
AllRankController::~AllRankController() = default;

std::string AllRankController::rankURL() { return ApiURL::user("/campus/rank?after=1&limit=30"); }

std::string AllRankController::photoWallURL() {
  return ApiURL::user("/campus/myspace/photo_wall?after=1&limit=%@", {std::to_string(kPhotoWallLimit)});
}

std::string AllRankController::photoWallURL(const std::string& before) {
  return ApiURL::user("/campus/myspace/photo_wall?before=%@&limit=%@", {before, std::to_string(kPhotoWallLimit)});
}

void AllRankController::didInit() {
  // The base registers with the bus first, so the replies have a receiver.
  BaseRankController::didInit();
  sendMessage(kTaskMsgWeeklyRankAll, base::Value(rankURL()));
  sendMessage(kTaskMsgPhotoWallAll, base::Value(photoWallURL()));
}

void AllRankController::viewDidAppear(bool animated) {
  BaseRankController::viewDidAppear(animated);
  if (shoolMateCountLb()) shoolMateCountLb()->setAlpha(0);
}

void AllRankController::changPhote() {
  // A wall reply without a cursor clears the stored one, so the next tap shows the toast and sends
  // nothing.
  if (!before()) {
    TabrinToast::show(kNoMorePhotos);
    return;
  }
  sendMessage(kTaskMsgPhotoWallAll, base::Value(photoWallURL(*before())));
}

bool AllRankController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgWeeklyRankAll) {
    if (result != 0) {
      TabrinToast::show(kRankFailed);
      return false;
    }
    setRankArr(ranksFromReply(arg));
    refreshTopView();
    return true;
  }
  if (type == kTaskMsgPhotoWallAll && result == 0) {
    updatePhotoWallWithData(arg);
    setBefore(cursorFromReply(arg));
  }
  return false;
}
