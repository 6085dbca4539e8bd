/*
 * Runs a contestant's page: a header with changing photos, several lists on one table, a song
 * control and an upload overlay. An init method fixes the player and the zone, viewDidLoad()
 * builds the views and asks for the player's current record, and the reply in handleMessage()
 * replaces the player, redraws the header and opens the first list. Pages of other players can be
 * open below and hear the same results, so URLs, player and zone are compared before state
 * changes. The song now playing is shared by all these pages. The popup, voting and invitation
 * helpers take the screen as an argument and so do not depend on this page.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"

#include <cstdlib>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/URLComponents.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Views/SingerDetailHeader.h"
#include "UI/SingerCompetition/Views/SupportSingerView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/MusicPreviewControl.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"
#include "TabrinData/DataModel/DMSpace.h"

BASE_REGISTER_CLASS(SingerDetailViewController, TabrinContainerController)

namespace singer_detail_page {
namespace {
constexpr const char* kLoadingTip = "正在加载...";
constexpr const char* kUploadingTip = "上传中...";
constexpr double kMusicAnimation = 0.25;

// One slot for all pages, made on first use, so a page opened later finds the song an earlier one
// started. Null means that no contest song is playing.
std::shared_ptr<DMSpace>& playingMusic() {
  static std::shared_ptr<DMSpace> space;
  return space;
}

// From the page class's first use on: when the app-wide music stops while a contest song
// plays, every player page hears 2000073 and hides its control.
void observeGlobalMusicStop() {
  // The static token registers the observer once, however many pages are made, and keeps it for
  // the life of the process.
  static base::NotificationCenter::ObserverToken token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kStopGlobalMusic, nullptr, [](const base::Notification&) {
        if (!playingMusic()) return;
        // Emptied before the message goes out, so that a page reading the slot while it handles
        // the message finds no song.
        playingMusic().reset();
        Global::sendMessageToControllers(kTaskMsgContestMusicStopped, 0, base::Value());
      });
  (void)token;
}

// Null for a post without content, so each caller has to test the answer before using it.
std::shared_ptr<ContentInfo> lastContentItem(const DMSpace& space) {
  if (!space.contentArray.isArray() || space.contentArray.count() == 0) return nullptr;
  return space.contentArray[space.contentArray.count() - 1].objectAs<ContentInfo>();
}

// The picture a photo post shows in the header, which also names it across readings of the list.
std::string headerPhotoURI(const std::shared_ptr<DMSpace>& post) {
  auto item = post ? lastContentItem(*post) : nullptr;
  if (!item) return {};
  // Items of type "3" are shown by their own URL, all others by itemSubURL. A post without an item
  // gives "", which updatePhotoList() treats as having no photo to look for.
  return item->itemType == "3" ? item->itemURL : item->itemSubURL;
}

// Counts from 1 at the end, so n must be at least 1. Of the components telecom, 12, user, 34,
// realtimeinfo, n = 2 gives 34 and n = 4 gives 12. Counting from the end keeps the answer
// independent of whatever precedes the path, and a path that is too short gives "".
std::string componentFromEnd(const std::vector<std::string>& parts, std::size_t n) {
  return parts.size() >= n ? parts[parts.size() - n] : std::string();
}

// An unreadable URL and a missing key both give "", so the caller cannot tell them apart.
std::string queryValueOf(const std::string& url, const char* key) {
  const auto parsed = net::Url::parse(url);
  const auto value = parsed ? parsed->queryValue(key) : std::nullopt;
  return value ? *value : std::string();
}
}  // namespace
}  // namespace singer_detail_page

SingerDetailViewController::SingerDetailViewController() = default;
SingerDetailViewController::~SingerDetailViewController() {
  // The photo timer may still be waiting when the page goes, so it is stopped along with it.
  if (wrapper_) wrapper_->stopTimer();
}

// The other init methods end here. A null user or entity is replaced by an empty one, so the page
// starts with both present. The realtime reply later puts another player in place, after which the
// entity has to be tested again.
void SingerDetailViewController::initWithTelecomUser(std::shared_ptr<DMTelecomUser> user, const std::string& activityID) {
  telecomMessageDict_.clear();
  telecomUser_ = user ? std::move(user) : base::make<DMTelecomUser>();
  if (!telecomUser_->entity) telecomUser_->entity = base::make<UserInfo>();
  // Decided once, from the id the page was opened with. The header's layout, the upload controller
  // and the filters for the user's own results all depend on it, and a later reply does not change
  // it.
  editMode_ = telecomUser_->entity->user_id == CampusSingleton::sharedInstance()->currentUserID();
  tabControllerArray_ = {};
  updatedWorkCount_ = 0;
  activityID_ = activityID;
  // No list is chosen yet. With 0 here the first selection of tab 0 would count as a repeat and be
  // ignored.
  currentTabIndex_ = -1;
  singer_detail_page::observeGlobalMusicStop();
  if (editMode_) {
    singerRecordUploadController_ = base::make<SingerRecordUploadController>();
    singerRecordUploadController_->initwithData(base::make<DMSingerEnrollInfo>());
    // shared_from_this() works only once a shared_ptr owns the page, so this step cannot move into
    // the constructor.
    singerRecordUploadController_->setDelegate(
        std::weak_ptr<SingerRecordUploadControllerDelegage>(std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
    addChildViewController(singerRecordUploadController_);
  }
}

void SingerDetailViewController::initWithUser(std::shared_ptr<UserInfo> user, const std::string& userRecordID,
                                              const std::string& activityID) {
  auto player = base::make<DMTelecomUser>();
  player->entity = user ? std::move(user) : base::make<UserInfo>();
  // sendSupport() puts this record id into the address of a vote.
  player->activity_user_id = userRecordID;
  initWithTelecomUser(std::move(player), activityID);
}

void SingerDetailViewController::initWithUserID(const std::string& userID, const std::string& activityID) {
  initWithUser(UserInfo::userInfoWithUserID(userID, "", ""), activityID);
}

void SingerDetailViewController::initWithJS(const base::Value& argument) {
  initWithUser(UserInfo::userInfoWithUserID(argument["user_id"].description(), "", ""),
               argument["activity_id"].description());
}

using namespace singer_detail_page;

// Asks for up to 24 posts of type 200, counted from 0. The reply is merely logged; the header's
// pictures come from photoListFromDB(), which is read again when kTaskMsgContestPhotosStored
// arrives.
void SingerDetailViewController::requestPhotoList() {
  if (!telecomUser_ || !telecomUser_->entity) return;
  sendMessage(kTaskMsgContestPhotos,
              base::Value(ApiURL::user("/myspace/message/%@/%@?after=%@&limit=%@",
                                       {"200", telecomUser_->entity->user_id, "0", "24"})));
}

// The table is dereferenced here, so it must have been made before; viewDidLoad() keeps that
// order. The margin is the strip between the table's edge and its wrapper's.
std::shared_ptr<ui::View> SingerDetailViewController::createDetailHeaderWithPhotoOutMargin(double margin) {
  auto header = base::make<SingerDetailHeader>();
  header->initWithTableView(*tableView_, margin, editMode_,
                            std::weak_ptr<SingerDetailHeaderDelegate>(
                                std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
  return header;
}

// Starts with no height. showMusicControl() stretches it while the song control is up, so that the
// last rows can be scrolled clear of the control.
std::shared_ptr<ui::View> SingerDetailViewController::createDetailFooter() {
  auto footer = ui::View::create(gfx::Rect());
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

void SingerDetailViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("个人详情");
  // The bar item belongs to the page's own navigation item, so a strong pointer in its callback
  // would form a cycle and keep the page alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto back = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<SingerDetailViewController>(weakSelf.lock())) self->actionBack();
  });
  back->setImage(gfx::Image::named("navibar_back"));
  back->setHighlightedImage(gfx::Image::named("navibar_back_touch"));
  item->setLeftBarItem(back);
}

// ---- results -------------------------------------------------------------------------------

bool SingerDetailViewController::handleMessage(int type, int result, base::Value arg) {
  // The request's URL tells whom a result concerns. A case that returns true ends the handling
  // here, while one that breaks also passes the message to the base class, even if the page has
  // used it.
  const std::string url = singer_lists::requestURL(arg);
  switch (type) {
    case ResourceProgress::kUploadProgressType:
      // The result holds the percentage. The job id is kept so that the leave question can cancel
      // the job, and a page without an upload of its own lets the message pass.
      if (uploading_) {
        uploadingTaskID_ = arg["_job_task_id"].description();
        showProgress(result);
        return true;
      }
      break;
    case kTaskMsgContestPlayerRealtime: {
      // Only this player's reply in this zone: pages of other players may be open below.
      const auto parts = singer_lists::pathComponents(url);
      // In /telecom/12/user/34/realtimeinfo the second component from the end is player 34 and the
      // fourth is zone 12. A result that carries no URL is accepted.
      if (!url.empty() && (componentFromEnd(parts, 2) != (telecomUser_->entity ? telecomUser_->entity->user_id : "") ||
                           componentFromEnd(parts, 4) != activityID_))
        break;
      // Runs before the result is looked at, so the loading tip goes after a failure as well.
      hideProgress();
      if (result == 0) {
        const base::Value player = arg["telecomUser"];
        if (!player.isDictionary()) return true;  // a reply without the player changes nothing
        auto fresh = base::make<DMTelecomUser>();
        fresh->convertFromServerDictionary(player);
        // Replaced before the calls below, since the photo request, the title, the header and the
        // lists all read the new record.
        telecomUser_ = fresh;
        requestPhotoList();
        CampusSingleton::sharedInstance()->updateActivityTitle(base::Value(telecomUser_->show_name), activityType());
        // Activity type 207 makes the recorder post songs as type 201, any other type as 211.
        // isWorkResourceWithMessageType() counts both as music.
        if (singerRecordUploadController_)
          singerRecordUploadController_->setSpaceMessageType(telecomUser_->activity_type == 207 ? 201 : 211);
        updateHeader();
        // The first list opens here, once the player is known. If the page answers this message
        // again the index has not changed, and the call does nothing.
        loadCurrentTab();
        updatePhotoList();
        return true;
      }
      if (result == 65) ResourceHandler::showToast("该用户已不再是活动选手");
      break;
    }
    case kTaskMsgContestPhotos:
      TLOG_DEBUG("contest photos answered %d", result);
      break;
    case kTaskMsgContestPhotosStored:
      updatePhotoList();
      break;
    case kTaskMsgCreditsAction270:
      if (result == 0) {
        // applyResult() works on a list of players, so the page passes a list of one. The list
        // holds the same record as telecomUser_, so a change made to it shows on the page.
        std::vector<std::shared_ptr<DMTelecomUser>> one{telecomUser_};
        if (singer_lists::applyResult(type, arg, activityID_, one)) updateHeader();
      }
      break;
    case kTaskMsgSendGiftWithCount:
      if (result == 0) {
        std::vector<std::shared_ptr<DMTelecomUser>> one{telecomUser_};
        if (singer_lists::applyResult(type, arg, activityID_, one)) {
          // A gift result raises the count by one, and only after applyResult() has accepted it.
          ++telecomUser_->gift_count;
          updateHeader();
        }
      }
      break;
    case kTaskMsgContestFollow:
    case kTaskMsgContestUnfollow:
      // Tested before the result code, so that a failure is reported only by the page whose player
      // was meant.
      if (!isOwnFollowResult(arg)) break;
      if (result == 0) {
        std::vector<std::shared_ptr<DMTelecomUser>> one{telecomUser_};
        if (singer_lists::applyResult(type, arg, activityID_, one)) updateHeader();
      } else {
        ResourceHandler::showToast(type == kTaskMsgContestFollow ? "加关注失败!" : "取消关注失败!");
      }
      break;
    // The declaration and the title song are the user's own: only the user's own page takes
    // them (the declaration in its own zone); another player's page open below is left alone.
    case kTaskMsgContestDeclaration:
      if (!editMode_ || (requestURLOf(arg) && !requestPathNamesItemAfter(arg, "telecom", activityID_))) break;
      if (result != 0) {
        ResourceHandler::showToast("更新宣言失败!");
      } else if (auto declaration = URLComponents(url).paramaterValueForKey("declaration")) {
        // The new text is read back from the request's own parameter; without that parameter the
        // declaration stays as it is.
        telecomUser_->declaration = *declaration;
        updateHeader();
      }
      break;
    case kTaskMsgContestCanvass:
      TLOG_DEBUG("contest canvass answered %d", result);
      break;
    case kTaskMsgContestTitleSong:
      if (!editMode_) break;
      if (result != 0) {
        ResourceHandler::showToast("设为主打歌失败");
      } else {
        // The id stands between the two markers, and "/music/" is 7 characters long: from
        // ".../music/88/titlesong" the two characters at from + 7 give "88". Requiring to > from +
        // 7 refuses an empty id and keeps the length from running below zero.
        const auto from = url.find("/music/");
        const auto to = url.find("/titlesong");
        if (from != std::string::npos && to != std::string::npos && to > from + 7)
          telecomUser_->music_message_id = url.substr(from + 7, to - from - 7);
      }
      break;
    case kTaskMsgUploadContestSong:
    case kTaskMsgUploadContestPhoto:
    case kTaskMsgUploadContestSisterWork:
      handleUploadResult(type, result, arg);
      break;
    case kTaskMsgContestGifts: {
      // The slash on either side of the id matters: zone 12 does not match the gifts of zone 123.
      if (result != 0 || url.find("/commodity/" + activityID_ + "/gift") == std::string::npos) break;
      const auto gifts = supportGifts(arg);
      if (gifts.size() >= 2)
        showSupportPopup(*this, gifts,
                         std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
      break;
    }
    case kTaskMsgContestWorkPlaying: {
      auto space = arg.objectAs<DMSpace>();
      // A post without a content item, or a page whose control is not built yet, changes neither
      // the control nor the shared slot.
      if (!space || !loadMusicSpace(*space)) break;
      showMusicControl(true);
      setPlayingMusicSpace(space);
      break;
    }
    case kTaskMsgContestMusicStopped:
      showMusicControl(false);
      break;
    case kTaskMsgContestTexts:
      if (handleTelecomMessage(result, arg)) return true;
      break;
    default:
      break;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

// The player is the second component from the end of the path and the zone is the query's
// activity_id. An empty player is refused first, because a path that is too short also gives ""
// and would otherwise match it.
bool SingerDetailViewController::isOwnFollowResult(const base::Value& arg) const {
  const std::string url = singer_lists::requestURL(arg);
  const auto parts = singer_lists::pathComponents(url);
  const std::string player = telecomUser_ && telecomUser_->entity ? telecomUser_->entity->user_id : std::string();
  return !player.empty() && componentFromEnd(parts, 2) == player && queryValueOf(url, "activity_id") == activityID_;
}

void SingerDetailViewController::handleUploadResult(int type, int result, const base::Value& arg) {
  // Uploads are the user's own works: only the user's own page in the upload's zone (its
  // address names the zone after "telecom") counts them; another player's page, or one of
  // another zone, open below is left alone.
  const bool addressed = requestURLOf(arg).has_value();
  // A result without a request URL has no zone to compare and is accepted on the user's own page.
  if (!editMode_ || (addressed && !requestPathNamesItemAfter(arg, "telecom", activityID_))) return;
  // The overlay, its leave question and the toast belong to the page that sent the upload,
  // and only to that upload's kind: a photo sent elsewhere does not end a song's upload.
  if (uploading_ && type == uploadingType_) {
    hideProgress();
    // actionBack() asks its question for as long as this is set, so it has to fall on failure too.
    uploading_ = false;
    ResourceHandler::showToast(result == 0 ? "上传成功！" : "上传失败！");
  }
  // Photos and videos sent from the photo manager end here too, and count as works.
  if (result == 0 && isWorkResourceWithMessageType(arg.valueForKeyPath("spacemessage.message_type").intValue())) {
    // Counted apart from the overlay above: a work finished without an overlay on this page still
    // raises the number.
    addWorkSuccess();
  }
}

// The page is the delegate of two kinds of sheet, and the tag separates them. Buttons 0 and 1 of
// the upload sheet go straight to the recorder as its mode, any other index does nothing, and
// every sheet without the tag is an invitation.
void SingerDetailViewController::didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  if (actionSheet.tag() == kUploadSheetTag) {
    if ((buttonIndex == 0 || buttonIndex == 1) && singerRecordUploadController_ && contentView())
      singerRecordUploadController_->showRecordView(*contentView(), buttonIndex);
    return;
  }
  handleInviteSheet(actionSheet, buttonIndex);
}

// ---- opening ---------------------------------------------------------------------------------

void SingerDetailViewController::viewDidLoad() {
  // The order below matters: the header needs the table, and the request at the end needs the
  // progress overlay.
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  // The wrapper rounds the list's corners; the header's photo runs past the table into it.
  tableWrapper_ = ui::View::create(gfx::Rect(0, 0, area.width() + 2 * area.minX(), area.maxY()));
  tableWrapper_->setBackgroundColor(gfx::Color::clear());
  tableWrapper_->setClipsToBounds(true);
  tableWrapper_->layer().setCornerRadius(8);
  contentView()->addSubview(tableWrapper_);
  contentView()->setOpenTop(true);
  // With a content area 304 wide that starts at 8, the wrapper is 304 + 16 = 320 wide and the
  // table lies at 8 inside it, which leaves a strip of 8 on both sides.
  tableView_ = LoadMoreFooteredView::create(gfx::Rect(area.minX(), 0, area.width(), area.maxY()), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  // The table must not clip, or the header's photo would be cut at the table's edge. The wrapper
  // does the clipping instead, along its rounded corners.
  tableView_->setClipsToBounds(false);
  tableView_->fixLoadMoreFooter();
  tableWrapper_->addSubview(tableView_);
  singerDetailHeader_ = createDetailHeaderWithPhotoOutMargin(area.minX());
  if (singerDetailHeader_) tableView_->setTableHeaderView(singerDetailHeader_);

  musicControl_ = base::make<MusicPreviewControl>(
      gfx::Rect(0, view()->bounds().height(), view()->bounds().width(), MusicPreviewControl::viewHeight()));
  // The tag is the control's state, 0 for down and 1 for up, and showMusicControl() reads it to
  // tell whether anything has to move.
  musicControl_->setTag(0);
  // Out of sight below the page until a contest song plays, whatever height the page takes.
  musicControl_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleWidth);
  musicControl_->setHidden(true);
  view()->addSubview(musicControl_);
  tableView_->setTableFooterView(createDetailFooter());

  updateHeader();
  auto window = ui::Application::sharedApplication().keyWindow();
  progress_ = ui::ProgressHUD::create(window ? std::static_pointer_cast<ui::View>(window) : view());
  contentView()->addSubview(progress_);
  // Comes last because it shows the loading tip on progress_. No list is opened until the reply
  // arrives.
  requestRealTimeInfo();
}

void SingerDetailViewController::viewDidAppear(bool animated) {
  // Runs at every appearance. When the control already holds the song and is up, the calls below
  // change nothing, so coming back to the page does not load the song again.
  TabrinContainerController::viewDidAppear(animated);
  // A song another player page started is this page's control's song too.
  if (auto space = playingMusicSpace(); space && loadMusicSpace(*space)) showMusicControl(true);
}

// True means that the control now holds this song, and callers raise the control only then. It is
// false for a post without content or before the control exists.
bool SingerDetailViewController::loadMusicSpace(const DMSpace& space) {
  auto item = lastContentItem(space);
  if (!item || !musicControl_) return false;
  // Message id and content item together name the song, for example "55_9". The same name returns
  // early, so a song already in the control is not set anew.
  const std::string identifier = base::format("%@_%@", space.messageId, item->contentItem);
  if (musicControl_->identifier() == identifier) return true;
  musicControl_->setMusicURL(ResourceItem::resourceProxyURLWithContentInfo(*item));
  musicControl_->setIdentifier(identifier);
  musicControl_->setName(item->name);
  // The item's duration is text and is divided by 1000, so "215000" becomes 215. Text that does
  // not begin with a number gives 0.
  musicControl_->setDuration(static_cast<float>(std::atof(item->duration().c_str()) / 1000.0));
  return true;
}

// handleMessage() reads the zone and the player back from their places in this address, so the
// address and the check there have to change together.
void SingerDetailViewController::requestRealTimeInfo() {
  showProgressWithTip(kLoadingTip);
  const std::string player = telecomUser_->entity ? telecomUser_->entity->user_id : std::string();
  sendMessage(kTaskMsgContestPlayerRealtime,
              base::Value(ApiURL::user("/telecom/%@/user/%@/realtimeinfo", {activityID_, player})));
}

// ---- tabs --------------------------------------------------------------------------------------

void SingerDetailViewController::didSelectTabAtIndex(int index) {
  // Choosing the current list again does nothing, which lets loadCurrentTab() be called after each
  // reply. The range test protects the array index used below.
  if (index == currentTabIndex_ || index < 0 || index >= kTabCount) return;
  if (currentTabIndex_ >= 0) {
    // The old list resets the footer before the new one takes the table. Its slot is empty when no
    // controller could be made for that index.
    if (auto current = tabControllerArray_[static_cast<std::size_t>(currentTabIndex_)]) current->dismissTabView();
  }
  currentTabIndex_ = index;
  if (auto tab = tabControllerAtIndex(index)) tab->displayTabView();
}

// ---- photos -----------------------------------------------------------------------------------

void SingerDetailViewController::updatePhotoList() {
  // The list is read again on every reply that touches it (the player's, the stored photos);
  // the photo on show stays while the list still holds it, so the header does not jump to
  // another picture each time. Only a first reading, or one that lost it, starts at random.
  std::string shown;
  // The picture is remembered by its address, because the new reading may hold the posts in
  // another order. The index is -1 before the first photo and may lie outside a list that has
  // shrunk.
  if (playingPhotoIndex_ >= 0 && static_cast<std::size_t>(playingPhotoIndex_) < photoList_.size())
    shown = headerPhotoURI(photoList_[static_cast<std::size_t>(playingPhotoIndex_)]);
  photoList_ = photoListFromDB();
  // An empty reading leaves playingPhotoIndex_ as it was, so the index has to be tested against
  // the list before it is used.
  if (photoList_.empty()) return;
  int index = -1;
  for (std::size_t i = 0; i < photoList_.size() && !shown.empty(); ++i) {
    if (headerPhotoURI(photoList_[i]) == shown) {
      index = static_cast<int>(i);
      break;
    }
  }
  // The remainder keeps the pick inside the list: a random 17 with five photos gives index 2.
  if (index < 0) index = static_cast<int>(static_cast<unsigned>(std::rand()) % photoList_.size());
  playingPhotoIndex_ = index;
  // Also done when the same photo stays on show, because the end of a load is what starts the
  // timer for the next one.
  preparePhotoAtIndex(playingPhotoIndex_);
}

void SingerDetailViewController::preparePhotoAtIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= photoList_.size()) return;
  // Noted before the load can fail, since handleTimer() goes on from the photo last tried and not
  // from the one on show.
  nextPhotoIndex_ = index;
  const auto& post = photoList_[static_cast<std::size_t>(index)];
  if (!post || !lastContentItem(*post)) {
    if (wrapper_) wrapper_->stopTimer();
    return;
  }
  const std::string uri = headerPhotoURI(post);
  // Each load takes a new number, and an answer that finds another number current is dropped. If
  // load 3 finishes after load 4 has begun, it sees 4 and cannot put its older picture over the
  // newer one.
  const unsigned generation = ++photoGeneration_;
  // A download can outlast the page, so the callback holds it weakly and gives up when it is gone.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  net::ImageDownloader::shared().loadUrl(
      CampusSingleton::convertNeedPath(uri), weakSelf, net::kImageOptionsNone,
      [weakSelf, index, generation](net::ImageData data, const net::NetError& error, bool) {
        auto self = std::static_pointer_cast<SingerDetailViewController>(weakSelf.lock());
        if (!self || generation != self->photoGeneration_) return;
        // Data that arrives but cannot be decoded gives a null image and counts as a failed photo.
        auto image = error ? nullptr : ButtonImageLoader::decodeImageData(data);
        if (image) {
          self->photoDidLoad(index, image);
        } else {
          self->photoDidFail(index);
        }
      });
}

void SingerDetailViewController::photoDidLoad(int index, const std::shared_ptr<gfx::Image>& image) {
  playingPhotoIndex_ = index;
  // updatePhotoList() returns on an empty list without starting a new load, so an answer already
  // under way can still arrive here with an index the list no longer has.
  if (static_cast<std::size_t>(playingPhotoIndex_) < photoList_.size()) {
    auto item = lastContentItem(*photoList_[static_cast<std::size_t>(playingPhotoIndex_)]);
    if (auto* header = headerProtocol()) header->updateWithImage(image, item && item->itemType == "5");
  }
  // A single photo has no successor, so no timer is needed.
  if (photoList_.size() > 1) startPhotoTimer();
}

void SingerDetailViewController::photoDidFail(int index) {
  (void)index;
  // A failed photo is passed over, but only when the timer comes round: retrying at once
  // would spin through a list whose pictures all fail.
  if (photoList_.size() >= 2) startPhotoTimer();
}

void SingerDetailViewController::startPhotoTimer() {
  // Made on the first need and reused. The timer is started after a load has ended, so the
  // interval counts from the moment the picture arrived or failed, and a slow download is not
  // overtaken by the next.
  if (!wrapper_) {
    wrapper_ = base::make<TabrinTimerWrapper>();
    wrapper_->setDelegate(std::weak_ptr<TimerDelegate>(std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
  }
  wrapper_->startTimerWithTimeInterval(kPhotoInterval, false);
}

void SingerDetailViewController::handleTimer(TabrinTimerWrapper&, base::Timer&) {
  // An empty list is turned away first, because the remainder below would divide by zero. With
  // three photos, index 2 is followed by (2 + 1) % 3 = 0.
  if (photoList_.empty()) return;
  // From the photo last tried: after a success that is the one on show, after a failure the
  // one that failed.
  preparePhotoAtIndex(static_cast<int>((static_cast<std::size_t>(nextPhotoIndex_) + 1) % photoList_.size()));
}

void SingerDetailViewController::browsePhotos() {
  // The contestant gets the screen for managing photos, and everyone else gets the viewer below.
  if (editMode_) {
    ActivityHubActions::pushNamed(*this, "SingerPhotoManageController",
                                  base::Value::dictionary({{"activityID", base::Value(activityID_)},
                                                           {"activityType", base::Value(activityType())}}));
    return;
  }
  if (playingPhotoIndex_ < 0) return;
  base::Value resources = base::Value::array();
  base::Value shown;
  for (std::size_t i = 0; i < photoList_.size(); ++i) {
    auto item = photoList_[i] ? lastContentItem(*photoList_[i]) : nullptr;
    // Posts without an item are left out, so positions in the viewer's list can differ from those
    // in photoList_: with post 0 left out, photo 2 stands at 1. That is why the shown photo is
    // passed as an item and not as an index.
    if (!item) continue;
    resources.append(base::Value(item));
    if (static_cast<int>(i) == playingPhotoIndex_) shown = base::Value(item);
  }
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"resources", resources}, {"default", shown}}));
}

// ---- follow, votes and gifts ----------------------------------------------------------------

bool SingerDetailViewController::guestRefused() { return ActivityHubActions::refuseGuest(*this); }

// The current flag selects the opposite request. Nothing on the page changes yet; the header is
// redrawn when handleMessage() accepts the result.
void SingerDetailViewController::watchSinger() {
  if (guestRefused()) return;
  const std::string player = telecomUser_->entity ? telecomUser_->entity->user_id : std::string();
  sendMessage(telecomUser_->follow_flag ? kTaskMsgContestUnfollow : kTaskMsgContestFollow,
              base::Value::array({base::Value(player), base::Value(activityID_)}));
}

// Sends no vote itself but asks for the zone's gifts. The reply opens the popup through
// showSupportPopup(), and the choice made there comes back through okClick() to sendSupport().
void SingerDetailViewController::voteSinger() {
  if (guestRefused()) return;
  sendMessage(kTaskMsgContestGifts, base::Value(ApiURL::user("/commodity/%@/gift", {activityID_})));
}

void SingerDetailViewController::okClick(const base::Value& data, MaskView& view) {
  sendSupport(*this, data, view, *telecomUser_, activityID_);
}

// Answers either exactly two gifts or none, so a caller need not handle a part of the pair.
std::vector<std::shared_ptr<CreditsItem>> SingerDetailViewController::supportGifts(const base::Value& reply) {
  std::vector<std::shared_ptr<CreditsItem>> gifts;
  reply.valueForKeyPath("commoditys.commodityList").forEachItem([&gifts](const base::Value& good) {
    auto item = base::make<CreditsItem>();
    item->initWithDictionary(good);
    gifts.push_back(item);
  });
  // Also guards the indexes 0 and 1 used below. Gifts after the second are dropped, and their
  // praise counts are not recorded in the session's table.
  if (gifts.size() < 2) return {};
  base::Value table = CampusSingleton::sharedInstance()->activitySGiftDic();
  for (int i = 0; i < 2; ++i) table.set(gifts[i]->Id, base::Value(base::Value(gifts[i]->praiseCount).intValue()));
  gifts.resize(2);
  return gifts;
}

// Answers false and shows nothing unless two gifts are given and the screen is on top of its
// navigation stack; the gift list comes with a delay, and by then another page may cover this one.
// The ids are compared as numbers, so 9 comes before 10, which a comparison of text would reverse.
bool SingerDetailViewController::showSupportPopup(ui::ViewController& screen,
                                                  const std::vector<std::shared_ptr<CreditsItem>>& gifts,
                                                  std::weak_ptr<MaskViewDelegate> delegate) {
  auto nav = screen.navigationController();
  if (gifts.size() < 2 || !nav || nav->topViewController().get() != &screen || !screen.view()) return false;
  // The gift with the smaller id is the flower.
  const bool firstIsFlower = base::Value(gifts[0]->Id).longLongValue() <= base::Value(gifts[1]->Id).longLongValue();
  const gfx::Rect frame(0, 0, screen.view()->bounds().width(), screen.view()->bounds().height() - 20);
  auto popup = base::make<SupportSingerView>(frame);
  popup->setFlowerCredit(firstIsFlower ? gifts[0] : gifts[1]);
  popup->setKissCredit(firstIsFlower ? gifts[1] : gifts[0]);
  popup->setDelegate(std::move(delegate));
  screen.view()->addSubview(popup);
  popup->show();
  return true;
}

// Choice 0 is a vote, and 1 or 2 is a gift whose details the popup holds. For zone 12 and record
// 77 the vote goes to /campus/activity/0/12/vote/77?type=1.
void SingerDetailViewController::sendSupport(BaseViewController& from, const base::Value& choice, MaskView& popup,
                                             const DMTelecomUser& player, const std::string& zoneID) {
  const int index = choice.intValue();
  if (index == 0) {
    auto action = base::make<CreditsAction>();
    action->initWithUrl(ApiURL::user("/campus/activity/%@/%@/vote/%@?type=1", {"0", zoneID, player.activity_user_id}),
                        "POST");
    from.sendMessage(kTaskMsgCreditsAction270, base::Value(action));
    return;
  }
  auto* support = dynamic_cast<SupportSingerView*>(&popup);
  // Three values are read from the popup below, so fewer than three, another kind of popup or an
  // unknown choice sends nothing.
  if ((index != 1 && index != 2) || !support || support->returnValues().count() <= 2) return;
  const base::Value& gift = support->returnValues();
  const std::string receiver = player.entity ? player.entity->user_id : std::string();
  // Six values in a fixed order: the receiver, the popup's three values, the zone, and the choice
  // as text.
  from.sendMessage(kTaskMsgSendGiftWithCount,
                   base::Value::array({base::Value(receiver), gift[0], gift[1], gift[2], base::Value(zoneID),
                                       base::Value(base::format("%d", index))}));
}

void SingerDetailViewController::canvassVotes() {
  // The answer is only logged, so the user sees nothing of this request's outcome on the page.
  sendMessage(kTaskMsgContestCanvass, base::Value(ApiURL::user("/telecom/%@/user/pm", {activityID_})));
}

// ---- the declaration, the guide --------------------------------------------------------------

void SingerDetailViewController::editSignature() {
  ActivityHubActions::pushNamed(*this, "WriteDeclarationController",
                                base::Value::dictionary({{"activityID", base::Value(activityID_)},
                                                         {"declarationType", base::Value(0)}}));
}

void SingerDetailViewController::popularityGuide() {
  auto page = base::make<HelpInfoWebContainer>();
  page->setTitleStr("人气攻略");
  // The activity type selects the guide, so type 207 opens /telecom/207/strategy/strategy.html on
  // the download host.
  page->setUrlStr(base::Settings::getString("download_host") +
                  base::format("/telecom/%d/strategy/strategy.html", activityType()));
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

// ---- uploading a song ---------------------------------------------------------------------------

void SingerDetailViewController::uploadNewSong() {
  // The order of the two titles is the meaning of the button index, 0 for music and 1 for a
  // recording, which didDismissWithButtonIndex() hands on unchanged.
  auto sheet = ui::ActionSheet::create("", std::weak_ptr<ui::ActionSheetDelegate>(
                                               std::static_pointer_cast<SingerDetailViewController>(shared_from_this())),
                                       "取消", "", {"上传音乐", "上传录音"});
  sheet->setTag(kUploadSheetTag);
  sheet->showInView(view().get());
}

void SingerDetailViewController::selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) {
  // Without a song or a zone nothing is sent, and the overlay does not appear either.
  if (!enrollInfo || !enrollInfo->musicSpace || activityID_.empty()) return;
  sendMessage(kTaskMsgUploadContestSong,
              base::Value::array({base::Value(enrollInfo->musicSpace), base::Value(activityID_)}));
  startUploading();
}

// The type has to be the one the upload was sent with. handleUploadResult() compares it with the
// type of the result, and if they differed the overlay would stay up and the page would go on
// asking before it closes.
void SingerDetailViewController::startUploading(int type) {
  uploading_ = true;
  uploadingType_ = type;
  showProgressWithTip(kUploadingTip);
}

void SingerDetailViewController::showProgressWithTip(const std::string& tip) {
  if (!progress_) return;
  progress_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progress_->setLabelText(tip);
  progress_->show(true);
}

void SingerDetailViewController::hideProgress() {
  if (progress_) progress_->hide(true);
}

void SingerDetailViewController::showProgress(int percent) {
  if (!progress_) return;
  progress_->setLabelText(base::format("已上传%d%%", percent));
  // The overlay may have been hidden meanwhile, for instance by the player's realtime reply, and
  // the next progress message brings it back.
  if (!progress_->isShowing()) progress_->show(true);
}

// During an upload the page stays open until the question is answered, and clickedButtonAtIndex()
// then does the leaving.
void SingerDetailViewController::actionBack() {
  if (!uploading_) {
    leavePage();
    return;
  }
  auto alert = ui::AlertView::create("退出", "您确定要取消上传吗？",
                                     std::weak_ptr<ui::AlertViewDelegate>(
                                         std::static_pointer_cast<SingerDetailViewController>(shared_from_this())),
                                     "继续等待", {"取消上传"});
  alert->show();
}

void SingerDetailViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  if (buttonIndex != alertView.firstOtherButtonIndex()) return;
  // The upload can end while the question is still open. There is nothing left to cancel then, and
  // the page stays.
  if (!uploading_) {
    ResourceHandler::showToast("已上传成功");
    return;
  }
  if (!uploadingTaskID_.empty()) OutboxRunner::sharedInstance()->cancelUploadJob(uploadingTaskID_);
  uploading_ = false;
  hideProgress();
  leavePage();
}

void SingerDetailViewController::leavePage() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the music control ----------------------------------------------------------------------

void SingerDetailViewController::showMusicControl(bool show) {
  // The frame is moved by an offset from where it is, so raising the control twice would lift it
  // too far; the tag lets only a real change through. In a view 480 high a control of 50 goes from
  // 480 to 430 and back again.
  if (!musicControl_ || (musicControl_->tag() != 0) == show) return;
  musicControl_->setTag(show ? 1 : 0);
  const double height = musicControl_->frame().height();
  std::weak_ptr<ui::View> weakControl = musicControl_;
  gfx::Rect target = musicControl_->frame();
  target.origin.y += show ? -height : height;
  // Made visible before the animation so that the rise can be seen; when going down it is hidden
  // only after the animation has ended.
  if (show) musicControl_->setHidden(false);
  ui::View::animate(kMusicAnimation, [weakControl, target] {
    if (auto control = weakControl.lock()) control->setFrame(target);
  }, [weakControl, show](bool) {
    auto control = weakControl.lock();
    // The tag is read again because the control may have been raised once more while it was still
    // sliding down.
    if (control && !show && control->tag() == 0) control->setHidden(true);
  });
  if (!tableView_ || !view()) return;
  auto* footerView = tableView_->tableFooterView();
  if (!footerView) return;
  auto footer = std::static_pointer_cast<ui::View>(footerView->shared_from_this());
  gfx::Rect frame = footer->frame();
  const gfx::Rect table = tableView_->convertRectToView(tableView_->bounds(), view().get());
  // The footer takes only the part of the table that the control covers. With the table ending at
  // 470 in a view 480 high, a control of 50 needs 50 + 470 - 480 = 40, and a table that ends above
  // the control needs 0.
  frame.size.height = show ? std::max(0.0, height + table.maxY() - view()->bounds().height()) : 0;
  footer->setFrame(frame);
  // Set again so that the table takes the footer's new height into its content.
  tableView_->setTableFooterView(footer);
}

// ---- invitations -----------------------------------------------------------------------------

void SingerDetailViewController::showInviteSheet(const std::string& title, ui::View* inView,
                                                 std::weak_ptr<ui::ActionSheetDelegate> delegate) {
  // telecomMessageFlag() depends on this order of buttons, with 0 for the address book and 1 for
  // the third-party friends.
  auto sheet = ui::ActionSheet::create(title, std::move(delegate), "取消", "", {"邀请通讯录好友", "邀请第三方好友"});
  sheet->showInView(inView);
}

// Joins the purpose and the button in one flag: canvassing with button 1 gives kFlagCanvassLinked,
// inviting with button 0 gives kFlagInviteSms. Any purpose other than canvassing counts as an
// invitation, and -1 stands for a cancelled sheet.
int SingerDetailViewController::telecomMessageFlag(int sendOutType, int buttonIndex) {
  const bool canvass = sendOutType == kSendOutCanvass;
  if (buttonIndex == 1) return canvass ? kFlagCanvassLinked : kFlagInviteLinked;
  if (buttonIndex == 0) return canvass ? kFlagCanvassSms : kFlagInviteSms;
  return -1;
}

// The type and the flag in the address are the two values handleTelecomMessage() later checks the
// reply against.
void SingerDetailViewController::requestTelecomMessage(BaseViewController& from, int activityType, int flag) {
  from.sendMessage(kTaskMsgContestTexts,
                   base::Value(ApiURL::user("/telecom/message/%@?flag=%@",
                                            {base::format("%d", activityType), base::format("%d", flag)})));
}

// Only the channel in the flag matters here, not the purpose, because the caller has already
// chosen the text. A flag outside the four opens nothing.
void SingerDetailViewController::openInviteChannel(BaseViewController& from, int flag, const std::string& text) {
  if (flag == kFlagInviteLinked || flag == kFlagCanvassLinked) {
    ActivityHubActions::pushNamed(from, "WeiBoFriendController",
                                  base::Value::dictionary({{"weiboType", base::Value(kWeiboSina)},
                                                           {"inviteText", base::Value(text)}}));
  } else if (flag == kFlagInviteSms || flag == kFlagCanvassSms) {
    // The inviter runs the picker, the choice among numbers, the composer with the recipient
    // locked, and the record of a sent invitation.
    AddessBookInviter::launchWithInviteText(text, std::static_pointer_cast<ui::ViewController>(from.shared_from_this()));
  }
}

void SingerDetailViewController::inviteFans() {
  // Set before the sheet appears, since handleInviteSheet() reads the purpose once a button is
  // pressed.
  sendOutType_ = kSendOutInvite;
  showInviteSheet("邀请粉丝", view().get(),
                  std::weak_ptr<ui::ActionSheetDelegate>(std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
}

void SingerDetailViewController::helpCanvassVote() {
  // A refused guest leaves before the purpose changes and sees no sheet.
  if (guestRefused()) return;
  sendOutType_ = kSendOutCanvass;
  showInviteSheet("帮Ta拉票", view().get(),
                  std::weak_ptr<ui::ActionSheetDelegate>(std::static_pointer_cast<SingerDetailViewController>(shared_from_this())));
}

bool SingerDetailViewController::handleInviteSheet(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  usingTelecomMessageFlag_ = telecomMessageFlag(sendOutType_, buttonIndex);
  // A cancelled sheet leaves the flag negative, which also makes handleTelecomMessage() ignore a
  // text that arrives afterwards.
  if (usingTelecomMessageFlag_ < 0) return true;
  // A text is fetched once for each flag and kept with the page, so a second choice of the same
  // kind opens its channel without a request.
  if (telecomMessageDict_.count(usingTelecomMessageFlag_)) {
    didRequestTelecomMessage();
  } else {
    requestTelecomMessage(*this, activityType(), usingTelecomMessageFlag_);
  }
  return true;
}

// False means that the reply belongs to another type or flag, or that no channel is waiting for
// one, and handleMessage() then passes it on.
bool SingerDetailViewController::handleTelecomMessage(int result, const base::Value& arg) {
  if (usingTelecomMessageFlag_ < 0 ||
      !SingerCompetitionExtension::checkTelecomMessageArg(arg, activityType(), usingTelecomMessageFlag_))
    return false;
  if (result == 0) {
    const std::string friendName = telecomUser_->entity ? telecomUser_->entity->name : std::string();
    const std::string text = SingerCompetitionExtension::telecomMessageFromArg(arg, friendName);
    // An empty text is not kept, so the next choice asks again.
    if (!text.empty()) telecomMessageDict_[usingTelecomMessageFlag_] = text;
  }
  // Reached after a failure too: the channel still opens, with an empty text if none is stored.
  didRequestTelecomMessage();
  return true;
}

void SingerDetailViewController::didRequestTelecomMessage() {
  if (usingTelecomMessageFlag_ == kFlagInviteLinked || usingTelecomMessageFlag_ == kFlagCanvassLinked) {
    showThirdPartyFriends();
  } else if (usingTelecomMessageFlag_ == kFlagInviteSms || usingTelecomMessageFlag_ == kFlagCanvassSms) {
    showPeoplePicker();
  }
}

void SingerDetailViewController::showPeoplePicker() {
  // The SMS carries the text of the purpose chosen on the sheet.
  const int flag = sendOutType_ == kSendOutCanvass ? kFlagCanvassSms
                   : sendOutType_ == kSendOutInvite ? kFlagInviteSms
                                                    : -1;
  // A purpose that is neither canvassing nor inviting looks for -1, which is never stored as a
  // key, and so gives an empty text.
  const auto it = telecomMessageDict_.find(flag);
  openInviteChannel(*this, kFlagInviteSms, it == telecomMessageDict_.end() ? std::string() : it->second);
}

void SingerDetailViewController::showThirdPartyFriends() {
  const auto it = telecomMessageDict_.find(usingTelecomMessageFlag_);
  // The flag passed on only names the channel. The text was found under the flag in use, which may
  // be the one for canvassing.
  openInviteChannel(*this, kFlagInviteLinked, it == telecomMessageDict_.end() ? std::string() : it->second);
}

// ---- services ------------------------------------------------------------------------------------

bool SingerDetailViewController::isMyself() const {
  // Computed from the player as it is now, whereas editMode_ keeps the answer from the time the
  // page was set up.
  return telecomUser_ && telecomUser_->entity &&
         telecomUser_->entity->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

// Null when there is no header yet or when the header is of a kind without this interface, so
// callers test it before each use.
TelecomUserDetailHeaderProtocol* SingerDetailViewController::headerProtocol() const {
  return dynamic_cast<TelecomUserDetailHeaderProtocol*>(singerDetailHeader_.get());
}

std::shared_ptr<SingerDetailTabController> SingerDetailViewController::tabControllerAtIndex(int index) {
  if (index < 0 || index >= kTabCount) return nullptr;
  auto& slot = tabControllerArray_[static_cast<std::size_t>(index)];
  // Lists are made on first choice and kept, so coming back to one finds its rows again.
  if (slot) return slot;
  const base::Class* cls = tabControllerClassAtIndex(index);
  if (!cls) return nullptr;
  // A class that is not a list of this kind gives null. The slot then stays empty, and the next
  // choice tries again.
  auto tab = std::dynamic_pointer_cast<SingerDetailTabController>(cls->createInstance());
  if (!tab) return nullptr;
  // Filled before initWithDetailController(), which already loads and requests data, so that a
  // call for the same index during that time gets this list and not a second one.
  slot = tab;
  addChildViewController(tab);
  tab->initWithDetailController(std::static_pointer_cast<SingerDetailViewController>(shared_from_this()));
  return slot;
}

void SingerDetailViewController::updateHeader() {
  if (auto* header = headerProtocol(); header && telecomUser_) header->updateWithTelecomUser(*telecomUser_);
  updateWorkCount();
}

void SingerDetailViewController::updateWorkCount() {
  // The number shown is the record's count plus the changes made on this page: a record of 5 with
  // one upload and two deletions shows 5 + 1 - 2 = 4.
  if (auto* header = headerProtocol(); header && telecomUser_)
    header->updateWithWorkCount(updatedWorkCount_ + telecomUser_->workCountForCapblility(activityCapbility()));
}

void SingerDetailViewController::addWorkSuccess() {
  ++updatedWorkCount_;
  updateWorkCount();
}

void SingerDetailViewController::deleteWorkSuccess() {
  --updatedWorkCount_;
  updateWorkCount();
}

// A post counts as a work only if the activity's capability bits include its kind. An activity
// with music alone counts types 201 and 211 but not 200 or 205, and an unlisted type never counts.
bool SingerDetailViewController::isWorkResourceWithMessageType(int messageType) const {
  const int caps = activityCapbility();
  switch (messageType) {
    case 200:
    case 210: return (caps & DMTelecomUser::kPhotoWorks) != 0;
    case 201:
    case 211: return (caps & DMTelecomUser::kMusicWorks) != 0;
    case 205:
    case 212: return (caps & DMTelecomUser::kVideoWorks) != 0;
    default: return false;
  }
}

void SingerDetailViewController::loadCurrentTab() {
  // The header holds the chosen tab, so without a header that offers the interface no list is
  // opened from here.
  if (auto* header = headerProtocol()) didSelectTabAtIndex(header->currentTabIndex());
}

// Gives a reference to the shared slot itself. A caller that needs the song to outlast a stop has
// to copy the pointer, as viewDidAppear() does.
const std::shared_ptr<DMSpace>& SingerDetailViewController::playingMusicSpace() { return singer_detail_page::playingMusic(); }

// The slot shares ownership of the post, so the post stays alive after the page that started the
// song has closed.
void SingerDetailViewController::setPlayingMusicSpace(std::shared_ptr<DMSpace> space) {
  if (singer_detail_page::playingMusic() != space) singer_detail_page::playingMusic() = std::move(space);
}

