/*
 * Lists one contestant's works on a detail page and carries out the row buttons: main song, like,
 * forward, expand and delete. Requests go out as messages, and handleMessage applies the replies
 * to dataArray(), to the player object held by the page, or to the cached share text. Rows are
 * matched to replies by the message ID in the request URL, so URL building and parsing here must
 * stay in step. selectedIndex_ names the single expanded row, -1 for none, and has to be adjusted
 * whenever rows are inserted or removed. Forwarding sets forwardSpace_ first, since the share
 * methods all work on it.
 */
#include "UI/SingerCompetition/Controllers/TelecomWorkListTabController.h"

#include <cctype>
#include <string_view>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/ContestWorkRow.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(TelecomWorkListTabController, SingerDetailTabController)

namespace telecom_work_list_tab {
namespace {

std::string requestURL(const base::Value& reply) { return reply[UpLoadResource::kKeyURL].stringValue(); }

// The last path segment of the request URL before its query.
std::string lastSegment(const base::Value& reply) {
  std::string url = requestURL(reply);
  // The query is cut first so that a slash inside it can't be taken for the last one.
  // "/space_message/77?version=1" gives "77"; a path ending in a slash gives "", which the callers
  // treat as no match.
  url = url.substr(0, url.find('?'));
  const auto slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The digits between "/music/" and "/titlesong"; "" when the URL has no such piece.
std::string titleSongOf(const std::string& url) {
  static constexpr std::string_view kFrom = "/music/";
  static constexpr std::string_view kTo = "/titlesong";
  const auto from = url.find(kFrom);
  if (from == std::string::npos) return {};
  // "/music/345/titlesong" gives "345", while "/music//titlesong" and "/music/3a/titlesong" both
  // give "".
  const auto start = from + kFrom.size();
  const auto end = url.find(kTo, start);
  if (end == std::string::npos || end == start) return {};
  const std::string id = url.substr(start, end - start);
  // The cast is needed because isdigit is undefined for a negative char, which bytes outside ASCII
  // can be.
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  return id;
}

std::shared_ptr<DMPersonalSpace> workFrom(const base::Value& dic) {
  auto work = base::make<DMPersonalSpace>();
  work->convertFromServerDictionary(dic);
  return work;
}

}  // namespace
}  // namespace telecom_work_list_tab

using namespace telecom_work_list_tab;

TelecomWorkListTabController::TelecomWorkListTabController() = default;
TelecomWorkListTabController::~TelecomWorkListTabController() = default;

// wellFormed means that "messages" was an array, even an empty one, which tells a player without
// works from an unusable reply. Entries that aren't dictionaries are skipped, so five entries with
// one string among them give four works.
TelecomWorkListTabController::WorksPage TelecomWorkListTabController::parseWorksPage(const base::Value& reply) {
  WorksPage page;
  const base::Value myspace = reply["myspace"];
  if (!myspace.isDictionary()) return page;
  page.all = myspace["all"].boolValue();
  const base::Value messages = myspace["messages"];
  if (!messages.isArray()) return page;
  page.wellFormed = true;
  for (std::size_t i = 0; i < messages.count(); ++i)
    if (messages[i].isDictionary()) page.works.push_back(workFrom(messages[i]));
  return page;
}

// A newly attached page starts with no row expanded.
void TelecomWorkListTabController::initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page) {
  SingerDetailTabController::initWithDetailController(page);
  selectedIndex_ = -1;
}

// For activity 8, player 12 and activity type 3 the newer form starts
// "/telecom/8/user/messages/12?flag=1&activity_type=3&after=1". checkURL looks for the same path
// in replies, so a change to the path here must be made there too. Without a page or player the
// result is empty.
std::string TelecomWorkListTabController::worksURL(bool older) const {
  auto page = detailController();
  if (!page || !page->telecomUser()) return {};
  const auto& player = *page->telecomUser();
  const std::string playerID = player.entity ? player.entity->user_id : std::string();
  return ApiURL::user(older ? "/telecom/%@/user/messages/%@?flag=%@&activity_type=%@&before=%@&limit=%@"
                            : "/telecom/%@/user/messages/%@?flag=%@&activity_type=%@&after=%@&limit=%@",
                      {page->activityID(), playerID, "1", std::to_string(player.activity_type), older ? "0" : "1",
                       std::to_string(kPageLimit)});
}

void TelecomWorkListTabController::requestTabData() {
  // Holds until the reply arrives, when handleMessage sets the real value from "myspace.all".
  setNoMoreData(true);
  sendMessage(kTaskMsgContestSisterWorks, base::Value(worksURL(false)));
}

void TelecomWorkListTabController::requestTabDataBefore() {
  sendMessage(kTaskMsgContestSisterWorksOlder, base::Value(worksURL(true)));
}

// Null stands for both a row past the end and an item of another type, so callers need just one
// check.
std::shared_ptr<DMPersonalSpace> TelecomWorkListTabController::workAt(std::size_t row) const {
  return row < dataArray().size() ? std::dynamic_pointer_cast<DMPersonalSpace>(dataArray()[row]) : nullptr;
}

double TelecomWorkListTabController::heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  // The expanded row has one fixed height whatever its work; the others are measured from the
  // work. An index of -1 matches no row.
  if (static_cast<int>(indexPath.row) == selectedIndex_) return TelecomWorkCell::cellExtendHeight();
  auto work = workAt(indexPath.row);
  return work ? TelecomWorkCell::cellHeight(*work) : TelecomWorkCell::kMediaHeight;
}

// The empty-ID test matters: a work without an ID would otherwise equal the unset song of a player
// who has chosen none.
bool TelecomWorkListTabController::isMainSong(const DMPersonalSpace& work) const {
  auto page = detailController();
  return page && page->telecomUser() && !work.messageId.empty() && page->telecomUser()->music_message_id == work.messageId;
}

std::shared_ptr<ui::TableViewCell> TelecomWorkListTabController::dataCellForIndexPath(const ui::IndexPath& indexPath) {
  auto page = detailController();
  auto work = workAt(indexPath.row);
  if (!page || !work) return nullptr;
  auto cell = std::dynamic_pointer_cast<TelecomWorkCell>(dataCellForIdentifier(TelecomWorkCell::kIdentifier));
  if (!cell) {
    const bool singer = page->telecomUser() && page->telecomUser()->activity_type == SingerCompetitionExtension::kSingerActivityType;
    const double width = page->tableView() ? page->tableView()->bounds().width() : 320;
    // Edit mode, singer layout and width are passed only when a cell is built. A reused cell gets
    // a new work and new flags below, but not these. 320 is the width when the page has no table
    // yet.
    cell = base::make<TelecomWorkCell>(page->editMode(), singer, width, TelecomWorkCell::kIdentifier);
    cell->userClearStyle(useClearStyle());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setDelegate(std::weak_ptr<TelecomWorkCellDelegate>(
        std::static_pointer_cast<TelecomWorkListTabController>(shared_from_this())));
  }
  cell->updateWithWork(work);
  // Main song and expanded state belong to the list, not to the work, so they are worked out
  // afresh each time a cell is filled.
  cell->updateWithData(work, isMainSong(*work), static_cast<int>(indexPath.row) == selectedIndex_);
  return cell;
}

void TelecomWorkListTabController::didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto work = workAt(indexPath.row);
  if (!work) return;
  auto part = contest_work_row::workPart(*work);
  if (!part) return;
  const int type = base::Value(part->itemType).intValue();
  // Music has no viewer here: a tap expands the row in edit mode and does nothing otherwise.
  if (type == ContentInfo::kMusic) {
    auto page = detailController();
    if (page && page->editMode()) expandAtIndexPath(indexPath);
    return;
  }
  if (type != ContentInfo::kPicture && type != ContentInfo::kVideo) return;
  // The browser gets each picture and video of the list in row order, with the tapped one as the
  // default. For rows picture, music, video, a tap on the last sends two resources.
  base::Value resources = base::Value::array();
  for (const auto& item : dataArray()) {
    auto other = std::dynamic_pointer_cast<DMPersonalSpace>(item);
    auto otherPart = other ? contest_work_row::workPart(*other) : nullptr;
    if (!otherPart) continue;
    const int otherType = base::Value(otherPart->itemType).intValue();
    if (otherType == ContentInfo::kPicture || otherType == ContentInfo::kVideo) resources.append(base::Value(otherPart));
  }
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"resources", resources}, {"default", base::Value(part)}}));
}

std::optional<std::string> TelecomWorkListTabController::dataEmptyString() const {
  auto page = detailController();
  return std::string(page && page->editMode() ? kOwnEmptyText : kOtherEmptyText);
}

void TelecomWorkListTabController::expandAtIndexPath(const ui::IndexPath& indexPath) {
  const int row = static_cast<int>(indexPath.row);
  // One row at most is expanded. With row 2 open, tapping 2 gives -1 and tapping 5 gives 5, which
  // closes row 2. The state changes even when there is no table to redraw.
  selectedIndex_ = selectedIndex_ == row ? -1 : row;
  LoadMoreFooteredView* table = sharedTable();
  if (!table) return;
  table->reloadData();
  // This comes after the reload because the row's rectangle depends on its new, expanded height.
  if (selectedIndex_ >= 0) table->scrollRectToVisible(table->rectForRowAtIndexPath(ui::IndexPath(0, selectedIndex_)), true);
}

std::optional<ui::IndexPath> TelecomWorkListTabController::indexPathForCell(const TelecomWorkCell& cell) const {
  if (LoadMoreFooteredView* table = sharedTable()) {
    if (auto path = table->indexPathForCell(&cell)) return path;
  }
  // A cell the table does not show (yet) is found by its work.
  for (std::size_t row = 0; row < dataArray().size(); ++row)
    if (cell.curSpace() && dataArray()[row] == cell.curSpace()) return ui::IndexPath(0, row);
  return std::nullopt;
}

std::shared_ptr<DMPersonalSpace> TelecomWorkListTabController::workOf(const TelecomWorkCell& cell) const {
  auto path = indexPathForCell(cell);
  return path ? workAt(path->row) : nullptr;
}

// This controller goes along as the message's argument. forwardSpace_ must be set by now, as
// shareObject returns null without it.
void TelecomWorkListTabController::doShare() {
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
}

// Replies about another contest or player arrive under the same message types, so a list reply is
// used only when its URL names this page's activity and player. Without a player or its entity
// nothing matches.
bool TelecomWorkListTabController::checkURL(const base::Value& reply) const {
  auto page = detailController();
  if (!page || !page->telecomUser() || !page->telecomUser()->entity) return false;
  const std::string url = requestURL(reply);
  if (url.empty()) return false;
  const std::string piece = "/telecom/" + page->activityID() + "/user/messages/" + page->telecomUser()->entity->user_id;
  // The piece ends at a path boundary: player 12 is not player 123.
  for (auto at = url.find(piece); at != std::string::npos; at = url.find(piece, at + 1)) {
    const auto end = at + piece.size();
    // For player 12, "/messages/12?flag=1" matches at the "?", while in "/messages/123" the next
    // character is "3" and the search moves on to a later occurrence.
    if (end == url.size() || url[end] == '?' || url[end] == '/') return true;
  }
  return false;
}

// Works are appended in reply order and existing rows stay, so selectedIndex_ needs no change. The
// table is updated even if the value is no array.
void TelecomWorkListTabController::updateWithData(const base::Value& works) {
  if (works.isArray()) {
    for (std::size_t i = 0; i < works.count(); ++i)
      if (works[i].isDictionary()) dataArray().push_back(workFrom(works[i]));
  }
  updateTable();
}

// Returns true only for a share text reply that belongs to this page; the list, upload, delete,
// song and like cases return false even after using the message.
bool TelecomWorkListTabController::handleMessage(int type, int result, base::Value arg) {
  auto page = detailController();
  if (!page) return false;
  switch (type) {
    case kTaskMsgContestSisterWorks:
    case kTaskMsgContestSisterWorksOlder: {
      if (!checkURL(arg)) return false;
      setNoMoreData(arg.valueForKeyPath("myspace.all").boolValue());
      // Runs before the result is looked at, so the footer stops loading after a failed request
      // too.
      if (type == kTaskMsgContestSisterWorksOlder) finishLoadMore();
      if (result == 0) updateWithData(arg.valueForKeyPath("myspace.messages"));
      return false;
    }
    case kTaskMsgUploadContestSisterWork:
    case kTaskMsgUploadContestPhoto:
    case kTaskMsgUploadContestSong: {
      const base::Value post = arg["spacemessage"];
      // The upload messages can carry posts that are no works, so the page decides by message type
      // which ones enter this list.
      if (result != 0 || !post.isDictionary() || !page->isWorkResourceWithMessageType(post["message_type"].intValue()))
        return false;
      dataArray().insert(dataArray().begin(), workFrom(post));
      // The expanded row moved down with the others.
      if (selectedIndex_ >= 0) ++selectedIndex_;
      updateTable();
      return false;
    }
    case kTaskMsgDeleteContestSisterWork: {
      if (result != 0) return false;
      const std::string deleted = lastSegment(arg);
      auto& rows = dataArray();
      for (auto it = rows.begin(); it != rows.end(); ++it) {
        auto work = std::dynamic_pointer_cast<DMPersonalSpace>(*it);
        if (!work || deleted.empty() || work->messageId != deleted) continue;
        // The position is taken before the erase, which invalidates the iterator; that is also why
        // the loop breaks after one match. With row 4 expanded, deleting row 1 makes it 3, and
        // deleting row 4 itself makes it -1.
        const int row = static_cast<int>(it - rows.begin());
        rows.erase(it);
        if (selectedIndex_ == row) selectedIndex_ = -1;
        else if (selectedIndex_ > row) --selectedIndex_;
        page->deleteWorkSuccess();
        break;
      }
      updateTable();
      return false;
    }
    case kTaskMsgContestTitleSong: {
      if (result != 0 || !page->telecomUser()) return false;
      const std::string id = titleSongOf(requestURL(arg));
      if (id.empty()) return false;
      // The ID is written to the page's own player object, which isMainSong reads, so the update
      // below moves the mark from the old song to the new one.
      page->telecomUser()->music_message_id = id;
      updateTable();
      return false;
    }
    case kTaskMsgContestPraise: {
      if (result != 0) return false;
      const std::string liked = lastSegment(arg);
      for (const auto& item : dataArray()) {
        auto work = std::dynamic_pointer_cast<DMPersonalSpace>(item);
        // There is no break after a match: should the same work be listed twice, both rows show
        // the like. The count is raised locally, without asking for the list again.
        if (!work || liked.empty() || work->messageId != liked) continue;
        work->commendationFlag = "true";
        work->commendationCount += 1;
      }
      updateTable();
      return false;
    }
    case kTaskMsgContestTexts: {
      if (!page->telecomUser() ||
          !SingerCompetitionExtension::checkTelecomMessageArg(arg, page->telecomUser()->activity_type, kShareTextFlag))
        return false;
      // A failed reply leaves shareText_ unset but still opens the share pad, with the plain text
      // alone. The next forward then asks again, whereas after a success the cached text is used.
      if (result == 0) shareText_ = arg["response"].stringValue();
      if (progress_) progress_->hide(true);
      doShare();
      return true;
    }
    default:
      return false;
  }
}

// ---- the rows' buttons --------------------------------------------------------------------------

void TelecomWorkListTabController::didPressMainSongButton(TelecomWorkCell& cell) {
  auto work = workOf(cell);
  if (!work) return;
  // The mark itself moves only when the reply comes back, so until then the old main song still
  // counts as the current one.
  if (isMainSong(*work)) {
    TabrinToast::show(kAlreadyMainToast, true);
    return;
  }
  sendMessage(kTaskMsgContestTitleSong, base::Value(work->messageId));
}

void TelecomWorkListTabController::didPressLoveButton(TelecomWorkCell& cell) {
  auto work = workOf(cell);
  if (!work) return;
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // The work's ID is the last path segment of this URL, which is how handleMessage finds the row
  // to update from the reply.
  sendMessage(kTaskMsgContestPraise,
              base::Value(ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {work->messageId})));
}

// The indicator is created on first use and then reused. With no key window none is made, so
// progress_ can still be null when the reply arrives.
void TelecomWorkListTabController::showProgress() {
  if (!progress_) {
    auto window = ui::Application::sharedApplication().keyWindow();
    if (!window) return;
    progress_ = ui::ProgressHUD::create(window);
  }
  progress_->show(true);
}

void TelecomWorkListTabController::didPressForwardButton(TelecomWorkCell& cell) {
  auto work = workOf(cell);
  auto page = detailController();
  if (!work || !page || !page->telecomUser()) return;
  // Has to be set before doShare, which may run at once when the text is cached or later from
  // handleMessage.
  forwardSpace_ = work;
  if (shareText_) {
    doShare();
    return;
  }
  showProgress();
  sendMessage(kTaskMsgContestTexts, base::Value(ApiURL::user("/telecom/message/%@?flag=%@",
                                                             {std::to_string(page->telecomUser()->activity_type),
                                                              std::to_string(kShareTextFlag)})));
}

void TelecomWorkListTabController::didPressExpandButton(TelecomWorkCell& cell) {
  if (auto path = indexPathForCell(cell)) expandAtIndexPath(*path);
}

void TelecomWorkListTabController::didPressDeleteButton(TelecomWorkCell& cell) {
  auto work = workOf(cell);
  if (!work) return;
  // The main song can't be deleted; another has to be made main first.
  if (isMainSong(*work)) {
    TabrinToast::show(kMainNotDeletableToast, true);
    return;
  }
  // A delete cannot be taken back: the contestant confirms it first.
  pendingDelete_ = work;
  deleteAlert_ = ui::AlertView::create("", kDeleteQuestion,
                                       std::weak_ptr<ui::AlertViewDelegate>(
                                           std::static_pointer_cast<TelecomWorkListTabController>(shared_from_this())),
                                       kDeleteCancel, {kDeleteConfirm});
  deleteAlert_->show();
}

void TelecomWorkListTabController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // Answers from alerts other than the delete question are ignored. Either button ends the
  // question and clears the pending work; only the confirming one goes on to sendDelete.
  if (&alertView != deleteAlert_.get()) return;
  auto work = std::move(pendingDelete_);
  pendingDelete_.reset();
  deleteAlert_.reset();
  if (buttonIndex == alertView.firstOtherButtonIndex()) sendDelete(work);
}

void TelecomWorkListTabController::sendDelete(const std::shared_ptr<DMPersonalSpace>& work) {
  auto page = detailController();
  if (!work || !page) return;
  // The work may have gone meanwhile; the expanded row collapses before the request.
  std::size_t row = 0;
  while (row < dataArray().size() && dataArray()[row] != work) ++row;
  // The work is no longer in the list, so there is nothing to send.
  if (row == dataArray().size()) return;
  if (static_cast<int>(row) == selectedIndex_) {
    selectedIndex_ = -1;
    updateTable();
  }
  // The row stays until the reply confirms the delete; handleMessage then removes it.
  sendMessage(kTaskMsgDeleteContestSisterWork,
              base::Value::array({base::Value(work->messageId), base::Value(page->activityID())}));
}

// ---- sharing ------------------------------------------------------------------------------------

std::string TelecomWorkListTabController::shareTextWithAttachment(const ContentInfo* attachment) const {
  // A song named "dawn.mp3" gives 分享音乐"dawn", and a picture gives 分享照片. With no attachment the
  // text stays 分享.
  std::string text = "分享";
  switch (attachment ? base::Value(attachment->itemType).intValue() : 0) {
    case ContentInfo::kPicture: text += "照片"; break;
    case ContentInfo::kVideo: text += "视频"; break;
    case ContentInfo::kMusic: text += base::format("音乐\"%@\"", base::stringByDeletingPathExtension(attachment->name)); break;
    default: break;
  }
  if (shareText_) {
    auto page = detailController();
    const std::string friendName =
        page && page->telecomUser() && page->telecomUser()->entity ? page->telecomUser()->entity->name : std::string();
    // "name" is the student who is logged in and shares, "friend_name" the contestant whose page
    // this is. The filled template follows the first part after a comma.
    const base::Value values = base::Value::dictionary(
        {{"name", base::Value(CampusSingleton::sharedInstance()->student()["name"].stringValue())},
         {"friend_name", base::Value(friendName)}});
    text += base::format("，%@", base::fillTemplate(*shareText_, values));
  }
  return text;
}

// Null until a row's forward button has been pressed. The share text is rebuilt on each call, so
// it includes the server's template as soon as that has arrived.
std::shared_ptr<ShareObject> TelecomWorkListTabController::shareObject() {
  if (!forwardSpace_) return nullptr;
  auto share = forwardSpace_->shareObject();
  if (share) share->shareText = shareTextWithAttachment(share->attachment.get());
  return share;
}

// Like shareToPersonalSpace, this acts on the work last forwarded and does nothing before the
// first forward.
void TelecomWorkListTabController::shareToCampusSpace() {
  if (forwardSpace_) forwardSpace_->shareToCampusSpace();
}

void TelecomWorkListTabController::shareToPersonalSpace() {
  if (forwardSpace_) forwardSpace_->shareToPersonalSpace();
}
