/*
 * Fetches a contestant's followers page by page and shows them as rows in the inherited
 * dataArray(). A request goes out through Global::sendMessage, and its reply comes back to
 * handleMessage, which drops replies about another player and hands a good page to updateWithData.
 * That method stores the paging markers which later requests send, so an older page can be asked
 * for once a reply has brought a before marker. Follow and unfollow results take another path,
 * through addSelf and deleteSelf, which edit the same rows and leave the markers alone.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailFansListTabController.h"

#include <algorithm>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Views/SingerFansCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerDetailFansListTabController, SingerDetailTabController)

SingerDetailFansListTabController::SingerDetailFansListTabController() = default;
SingerDetailFansListTabController::~SingerDetailFansListTabController() = default;

void SingerDetailFansListTabController::requestTabData() {
  // The first request has no marker from the server yet, so it sends "1"; updateWithData replaces
  // that value as soon as a reply carries its own marker.
  if (!after_) after_ = "1";
  Global::sendMessage(kTaskMsgContestFans,
                      base::Value(ApiURL::user("/telecom/follow/%@/all?after=%@&limit=50&activity_id=%@",
                                               {playerUserId(), *after_, pageActivityID()})));
}

void SingerDetailFansListTabController::requestTabDataBefore() {
  // Nothing to page from before a reply has said where the next page starts.
  if (!before_) return;
  Global::sendMessage(kTaskMsgContestFansOlder,
                      base::Value(ApiURL::user("/telecom/follow/%@/all?before=%@&limit=50&activity_id=%@",
                                               {playerUserId(), *before_, pageActivityID()})));
}

// Returns null for a row past the end or of another type, so callers must check the result before
// they read from it.
std::shared_ptr<DMSingerFan> SingerDetailFansListTabController::fanAt(std::size_t row) const {
  return row < dataArray().size() ? std::dynamic_pointer_cast<DMSingerFan>(dataArray()[row]) : nullptr;
}

std::shared_ptr<ui::TableViewCell> SingerDetailFansListTabController::dataCellForIndexPath(const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SingerFansCell>(dataCellForIdentifier(SingerFansCell::kIdentifier));
  // Styling is done once, when the cell is made. A cell that comes back from dataCellForIdentifier
  // skips this block, so anything that differs from row to row belongs in updateWithData below.
  if (!cell) {
    cell = base::make<SingerFansCell>(ui::TableViewCellStyle::Default, SingerFansCell::kIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (cell->functionBtn()) cell->functionBtn()->setHidden(true);
    cell->userClearStyle(useClearStyle());
  }
  cell->updateWithData(fanAt(indexPath.row));
  return cell;
}

double SingerDetailFansListTabController::heightForDataCellAtIndexPath(const ui::IndexPath&) {
  return SingerFansCell::cellHeight();
}

void SingerDetailFansListTabController::didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto fan = fanAt(indexPath.row);
  auto page = detailController();
  // A tap does nothing when the row has no user behind it, or when the page is gone or sits in no
  // navigation stack to push onto.
  if (!fan || !fan->entity || !page || !page->navigationController()) return;
  auto student = base::make<DMStudent>();
  student->user_id = fan->entity->user_id;
  student->name = fan->entity->name;
  student->avatar = fan->entity->avatar;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  page->navigationController()->pushViewController(space, true);
}

std::optional<std::string> SingerDetailFansListTabController::dataEmptyString() const {
  if (isOwnPage()) return std::string(kOwnEmptyText);
  return std::nullopt;
}

void SingerDetailFansListTabController::configEmptyTip(EmptyTipView& tip) {
  tip.label().setText(kTipText);
  tip.btn().setTitle(kTipButton, ui::kControlStateNormal);
  // The button's handler holds the tab weakly, so the handler does not keep the tab alive, and a
  // tap that arrives after the tab is gone does nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  tip.btn().addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<SingerDetailFansListTabController>(weakSelf.lock())) self->actionWatch();
  }, ui::kControlEventTouchUpInside);
}

void SingerDetailFansListTabController::actionWatch() {
  if (auto page = detailController()) page->watchSinger();
}

void SingerDetailFansListTabController::updateWithData(const base::Value& reply, bool append) {
  SingerFansPage page = SingerFansPage::parse(reply);
  // A reply that holds no list leaves early, before the rows are cleared, so an odd reply cannot
  // empty a filled table.
  if (!page.listed) return;
  // Each marker is overwritten only when the reply brings one; otherwise the earlier value stays
  // usable for the next request.
  if (page.after) after_ = page.after;
  if (page.before) before_ = page.before;
  setNoMoreData(page.all);
  auto& rows = dataArray();
  // With 50 rows shown and a reply of 20, append gives 70 rows, while a first page clears the old
  // ones and leaves 20. The rows are the base class's own array, held by reference, so updateTable
  // must follow the change.
  if (!append) rows.clear();
  for (auto& fan : page.members) rows.push_back(std::move(fan));
  updateTable();
}

void SingerDetailFansListTabController::addSelf() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  if (me.empty()) return;
  // A second follow result (or one about a list that already holds the viewer) adds no copy.
  for (const auto& row : dataArray()) {
    auto fan = std::dynamic_pointer_cast<DMSingerFan>(row);
    if (fan && fan->userId() == me) return;
  }
  auto fan = std::make_shared<DMSingerFan>();
  auto student = DMStudent::currentStudent();
  // The stored profile becomes the row's entity only if it carries the session's user id. That id
  // is the key by which the check above and deleteSelf recognise the viewer's row, so a row with
  // another id could be added twice and never removed.
  if (student && student->user_id == me) {
    fan->entity = student;
    fan->school_name = student->schoolName().value_or(std::string());
  } else {
    // Without the profile yet the row still names the viewer, so an unfollow finds it.
    fan->entity = UserInfo::userInfoWithUserID(me, student ? student->name : "", student ? student->avatar : "");
  }
  // The row is added locally and touches neither after_ nor before_, so the next older page still
  // starts where the server said.
  dataArray().insert(dataArray().begin(), fan);
  updateTable();
}

void SingerDetailFansListTabController::deleteSelf() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  auto& rows = dataArray();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto fan = std::dynamic_pointer_cast<DMSingerFan>(rows[i]);
    // An empty session id matches no row, so a fan without an id is not removed by mistake. The
    // loop only notes the position and the erase comes after it, so no index shifts during the
    // search.
    if (fan && !me.empty() && fan->userId() == me) found = i;
  }
  if (!found) return;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*found));
  updateTable();
}

bool SingerDetailFansListTabController::isAboutThisPlayer(const base::Value& arg) const {
  // ".../telecom/follow/<player>/follow?activity_id=<zone>", and the list's
  // ".../telecom/follow/<player>/all?...&activity_id=<zone>"
  const auto parts = resultPathInThisZone(arg);
  const std::string player = playerUserId();
  // The player is the last path part but one in both URL forms: in ".../follow/42/all" and
  // ".../follow/42/follow" it is "42". The zone is left to resultPathInThisZone, and an empty
  // player id matches nothing.
  return parts.size() >= 2 && !player.empty() && parts[parts.size() - 2] == player;
}

bool SingerDetailFansListTabController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgContestFans:
      // Another player's page asks with the same message: only this player's list counts.
      if (!isAboutThisPlayer(arg)) break;
      if (result == 0) {
        updateWithData(arg, false);
      } else {
        TabrinToast::show(kFirstPageFailed);
      }
      break;
    case kTaskMsgContestFansOlder:
      if (!isAboutThisPlayer(arg)) break;
      if (result == 0) {
        updateWithData(arg, true);
      } else {
        TabrinToast::show(kNextPageFailed);
      }
      // Runs after success and failure alike, so a failed page also ends the footer's loading
      // state. On success updateWithData has already set the no-more flag by this point.
      finishLoadMore();
      break;
    case kTaskMsgContestFollow:
      if (result == 0 && isAboutThisPlayer(arg)) addSelf();
      break;
    case kTaskMsgContestUnfollow:
      if (result == 0 && isAboutThisPlayer(arg)) deleteSelf();
      break;
    default:
      break;
  }
  // Other lists and the root read the same results.
  SingerDetailTabController::handleMessage(type, result, std::move(arg));
  return false;
}
