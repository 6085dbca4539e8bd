/*
 * Specialises the base singer page for one contest player of an activity. The init variants shown
 * build or pass on a player, and the activity template's capability bits decide which kinds of
 * work can be uploaded. That list feeds the upload sheet, whose answer opens the photo/video
 * picker or the recorder, and passSyncFile() turns a finished file into an upload message.
 * Activity type 207 has its own messages and post kinds for stored photos, uploads and comments;
 * other types share a second set. The player and its entity can be missing, so methods that need
 * them check first.
 */
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"

#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/SingerCompetition/Controllers/SingerCompetitionMainController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/TelecomUserDetailHeader.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TelecomUserDetailController, SingerDetailViewController)

namespace telecom_page {
namespace {

// The tabs by class name, so the page links without them: 0 works, 1 fans, 2 gifts, 3 fan
// messages.
constexpr const char* kTabClassNames[] = {
    "TelecomWorkListTabController",
    "SingerDetailFansListTabController",
    "SingerDetailGiftListTabController",
    "SingerDetailLeaveMessageTabController",
};

// A value handed over by name as text: a number as its digits, absent as "".
std::string textOf(const base::Value& v) {
  if (v.isString()) return v.stringValue();
  // Null counts as absent, so an id that was not given does not turn into the printed form of a
  // null.
  return v.isPresent() && !v.isNull() ? v.description() : std::string();
}

// The second-last path component of a request URL (its query cut off).
std::string secondLastComponent(const std::string& url) {
  // Without a '?' find() returns npos and substr() keeps the whole URL. A path ending in
  // "/88/messages" gives "88"; one with fewer than two parts gives "".
  const std::string path = url.substr(0, url.find('?'));
  const std::vector<std::string> parts = base::split(path, "/");
  return parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
}

}  // namespace
}  // namespace telecom_page

TelecomUserDetailController::TelecomUserDetailController() = default;
TelecomUserDetailController::~TelecomUserDetailController() = default;

// The capability and the upload kinds both derive from the template and are computed together
// here; changing the template elsewhere would leave them out of step.
void TelecomUserDetailController::initWithTelecomUser(std::shared_ptr<DMTelecomUser> user, const std::string& activityID,
                                                      const std::string& activityTemplate) {
  SingerDetailViewController::initWithTelecomUser(std::move(user), activityID);
  activityTemplate_ = activityTemplate;
  // An empty template is handed over as a default value, not as a string of no characters.
  activityCapbility_ = SingerCompetitionExtension::activityCapbilityForTemplate(
      activityTemplate_.empty() ? base::Value() : base::Value(activityTemplate_));
  uploadCaps_ = uploadCapsForCapability(activityCapbility_);
}

void TelecomUserDetailController::initWithUser(std::shared_ptr<UserInfo> user, const std::string& userRecordID,
                                               const std::string& activityID, const std::string& activityTemplate) {
  auto player = base::make<DMTelecomUser>();
  // A null user is replaced by a blank record, so the entity checks in this class pass and the
  // player always has an entity after this call.
  player->entity = user ? std::move(user) : base::make<UserInfo>();
  player->activity_user_id = userRecordID;
  initWithTelecomUser(std::move(player), activityID, activityTemplate);
}

void TelecomUserDetailController::initWithUserID(const std::string& userID, const std::string& activityID,
                                                 const std::string& activityTemplate) {
  initWithUser(UserInfo::userInfoWithUserID(userID, "", ""), activityID, activityTemplate);
}

// The richest description wins: "telecomUser" before "user" before "userID". When both
// "telecomUser" and "user" are given, the latter and its "userRecordID" are not read.
void TelecomUserDetailController::initWithJS(const base::Value& argument) {
  using telecom_page::textOf;
  const std::string activityID = textOf(argument["activityID"]);
  const std::string activityTemplate = textOf(argument["activityTemplate"]);
  if (auto player = argument["telecomUser"].objectAs<DMTelecomUser>()) {
    initWithTelecomUser(std::move(player), activityID, activityTemplate);
  } else if (auto user = argument["user"].objectAs<UserInfo>()) {
    initWithUser(std::move(user), textOf(argument["userRecordID"]), activityID, activityTemplate);
  } else {
    initWithUserID(textOf(argument["userID"]), activityID, activityTemplate);
  }
  setShowRegion(argument["showRegion"].boolValue());
  setDefaultListType(argument["defaultListType"].intValue());
}

// The order here is the order of the buttons in the upload sheet. The bits are independent, and
// the music bit alone yields two kinds: photo plus music gives photo, music, voice. No known bit
// gives an empty list, which makes manageWorks() do nothing.
std::vector<int> TelecomUserDetailController::uploadCapsForCapability(int capability) {
  std::vector<int> caps;
  if (capability & DMTelecomUser::kPhotoWorks) caps.push_back(kUploadPhoto);
  if (capability & DMTelecomUser::kVideoWorks) caps.push_back(kUploadVideo);
  if (capability & DMTelecomUser::kMusicWorks) {
    caps.push_back(kUploadMusic);
    caps.push_back(kUploadVoice);
  }
  return caps;
}

std::string TelecomUserDetailController::titleForUploadKind(int kind) {
  switch (kind) {
    case kUploadPhoto: return "上传照片";
    case kUploadVideo: return "上传视频";
    case kUploadMusic: return "上传音乐";
    case kUploadVoice: return "上传语音";
    default: return "";
  }
}

// ---- hooks of the base page --------------------------------------------------------------------

int TelecomUserDetailController::activityType() const { return telecomUser_ ? telecomUser_->activity_type : 0; }

const base::Class* TelecomUserDetailController::tabControllerClassAtIndex(int index) const {
  // Guards the array read below, so kTabCount must not exceed the number of names in the table.
  if (index < 0 || index >= kTabCount) return nullptr;
  return base::Class::named(telecom_page::kTabClassNames[index]);
}

// Type 207 is read by player id alone; the other types need the pair of player id and activity
// type, so one player's posts in different activities stay apart. The read is synchronous and the
// caller waits for it.
std::vector<std::shared_ptr<DMSpace>> TelecomUserDetailController::photoListFromDB() {
  if (!telecomUser_ || !telecomUser_->entity) return {};
  const std::string& player = telecomUser_->entity->user_id;
  const int type = activityType();
  const base::Value rows =
      type == 207 ? sendMessageSync(kTaskMsgReadContestPhotos, base::Value(player))
                  : sendMessageSync(kTaskMsgReadContestSisterMedia,
                                    base::Value::array({base::Value(player), base::Value(base::format("%d", type))}));
  std::vector<std::shared_ptr<DMSpace>> posts;
  rows.forEachItem([&](const base::Value& row) {
    // A row that does not hold a post is dropped, so the returned list has no null entries.
    if (auto post = row.objectAs<DMSpace>()) posts.push_back(std::move(post));
  });
  return posts;
}

void TelecomUserDetailController::requestPhotoList() {
  if (!telecomUser_ || !telecomUser_->entity) return;
  // Two formatters work in turn: the URL helper fills the ids into the path and base::format()
  // adds the numbers. Activity "5", player "88" and type 208 give
  // /telecom/5/user/messages/88?flag=0&activity_type=208&after=0&limit=24. Being fixed at after=0,
  // it asks for the first 24 each time.
  const std::string url = ApiURL::user("/telecom/%@/user/messages/%@", {activityID_, telecomUser_->entity->user_id}) +
                          base::format("?flag=%d&activity_type=%d&after=0&limit=%d", 0, activityType(), 24);
  sendMessage(kTaskMsgContestSisterMedia, base::Value(url));
}

std::shared_ptr<ui::View> TelecomUserDetailController::createDetailHeaderWithPhotoOutMargin(double margin) {
  // The header is built around the table, so there is none to make before the table exists.
  if (!tableView()) return nullptr;
  auto header = base::make<TelecomUserDetailHeader>();
  std::shared_ptr<SingerDetailHeaderDelegate> self = std::static_pointer_cast<TelecomUserDetailController>(shared_from_this());
  header->initWithTableView(*tableView(), margin, editMode(), self);
  return header;
}

std::shared_ptr<ui::View> TelecomUserDetailController::createDetailFooter() {
  const double width = tableView() ? tableView()->bounds().width() : 0;
  auto footer = ui::ImageView::create(gfx::Rect(0, 0, width, 10));
  auto image = gfx::Image::named("telecomuser_detail_footer_circle_down");
  // The insets keep the image's edges at their own size and only its middle is stretched across
  // the table's width. A missing image leaves the footer blank.
  footer->setImage(image ? image->resizable(gfx::EdgeInsets(3, 15, 9, 15), gfx::ImageResizingMode::Stretch) : nullptr);
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

void TelecomUserDetailController::setUpTabrinContainer() {
  SingerDetailViewController::setUpTabrinContainer();
  // Leaving here keeps whatever bar items the base class has set.
  if (!shouldShowRegion()) return;
  // The bar item's handler holds the page weakly, because the page's own navigation item owns that
  // handler.
  std::weak_ptr<TelecomUserDetailController> weak = std::static_pointer_cast<TelecomUserDetailController>(shared_from_this());
  auto zone = TabrinBarActionInvokeItem::create(weak, [weak](TabrinBarItem&) {
    if (auto self = weak.lock()) self->gotoRegion();
  });
  zone->setTitle("Ta的赛区");
  tabrinNavigationItem()->setRightBarItems({zone});
}

// ---- the header's actions ----------------------------------------------------------------------

void TelecomUserDetailController::gotoRegion() {
  if (ActivityHubActions::refuseGuest(*this)) return;
  // The type is 0 when there is no player as well as when the player's type is not known yet, so
  // this check also protects the use of telecomUser_ below.
  if (activityType() == 0) {
    ResourceHandler::showToast("数据加载中，请稍后...", true);
    return;
  }
  auto home = base::make<SingerCompetitionMainController>();
  home->initWithType(activityType(), activityTemplate_, telecomUser_->show_name, activityID_);
  pushViewController(home, true);
}

void TelecomUserDetailController::leaveMessage() {
  if (ActivityHubActions::refuseGuest(*this)) return;
  if (!telecomUser_ || !telecomUser_->entity) return;
  auto composer = base::make<WriteSpaceController>(0, telecomUser_->entity->user_id);
  // The kind of message follows the activity type: 207 writes a 202, another type such as 208
  // writes a 204.
  composer->setSpaceMessageType(activityType() == 207 ? 202 : 204);
  composer->setActivityId(activityID_);
  pushViewController(composer, true);
}

void TelecomUserDetailController::manageWorks() {
  if (uploadCaps_.empty()) return;
  // With a single kind there is nothing to choose, so the sheet is skipped.
  if (uploadCaps_.size() == 1) {
    showWorkPickerWithCapbliity(uploadCaps_.front());
    return;
  }
  std::vector<std::string> titles;
  for (int kind : uploadCaps_) titles.push_back(titleForUploadKind(kind));
  // The cancel title must stay last: the buttons before it then share their indexes with
  // uploadCaps_. Photo, music and voice are buttons 0 to 2 and cancel is 3, just past the end of
  // the list.
  titles.emplace_back("取消");
  std::weak_ptr<ui::ActionSheetDelegate> self = std::static_pointer_cast<TelecomUserDetailController>(shared_from_this());
  auto sheet = ui::ActionSheet::create("选择类型", self, "", "", titles);
  // The base page receives its sheets' answers through the same callback; the tag is what tells
  // this sheet from those.
  sheet->setTag(kWorkSheetTag);
  sheet->showInView(contentView().get());
}

void TelecomUserDetailController::didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  if (actionSheet.tag() != kWorkSheetTag) {
    SingerDetailViewController::didDismissWithButtonIndex(actionSheet, buttonIndex);
    return;
  }
  // The last button ("取消") and a dismissal without a button pick nothing.
  if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= uploadCaps_.size()) return;
  // The index refers to the list the sheet was built from, so uploadCaps_ must not change while
  // the sheet is open.
  showWorkPickerWithCapbliity(uploadCaps_[static_cast<std::size_t>(buttonIndex)]);
}

void TelecomUserDetailController::showWorkPickerWithCapbliity(int kind) {
  switch (kind) {
    case kUploadPhoto:
    case kUploadVideo: {
      // One picker serves both kinds, and the mode string decides between still images and movies.
      auto picker = DLCImagePickerController::create(kind == kUploadPhoto ? "image" : "movie");
      std::shared_ptr<DLCImagePickerDelegate> self = std::static_pointer_cast<TelecomUserDetailController>(shared_from_this());
      picker->setDelegate(self);
      picker->setWhRatio(kPhotoCropRatio);
      picker->showFromController(*this);
      break;
    }
    case kUploadMusic:
    case kUploadVoice:
      // The recorder comes from the base page and may be absent, as may the content view; then the
      // choice has no effect. Music opens it for uploading, voice for recording.
      if (singerRecordUploadController_ && contentView()) {
        singerRecordUploadController_->showRecordView(*contentView(), kind == kUploadMusic
                                                                          ? SingerRecordUploadController::kTypeUploadMusic
                                                                          : SingerRecordUploadController::kTypeRecordSong);
      }
      break;
    default:
      break;
  }
}

// Wraps the file in a content item, that in a post, and sends the post with the activity id. For
// 207 the post is kind 205 (video) or 200 and carries the player's id; otherwise it is 212 or 210
// and carries the activity type as text. A video in activity 208 is thus a 212 with "208".
void TelecomUserDetailController::passSyncFile(const std::string& path, int type, float duration) {
  (void)duration;
  if (!telecomUser_ || !telecomUser_->entity) return;
  auto item = ContentInfo::generateContentWithItem("", path, "", "", base::format("%d", type));
  const base::Value items = base::Value::array({base::Value(std::static_pointer_cast<base::Object>(item))});
  const bool video = type == DLCImagePickerController::kTypeVideo;
  if (activityType() == 207) {
    auto post = DMSpace::generateSpacewithContentArray(items, video ? 205 : 200, 0, telecomUser_->entity->user_id);
    sendMessage(kTaskMsgUploadContestPhoto,
                base::Value::array({base::Value(std::static_pointer_cast<base::Object>(post)), base::Value(activityID_)}));
  } else {
    auto post = DMSpace::generateSpacewithContentArray(items, video ? 212 : 210, 0, base::format("%d", activityType()));
    sendMessage(kTaskMsgUploadContestSisterWork,
                base::Value::array({base::Value(std::static_pointer_cast<base::Object>(post)), base::Value(activityID_)}));
  }
  // Must name the same message as the one just sent above, so both places have to be changed
  // together.
  startUploading(activityType() == 207 ? kTaskMsgUploadContestPhoto : kTaskMsgUploadContestSisterWork);
}

// ---- results -----------------------------------------------------------------------------------

bool TelecomUserDetailController::handleMessage(int type, int result, base::Value arg) {
  // The base class goes first and can end the handling by returning true. It gets a copy of `arg`,
  // not a move, because the URL is still read from it below.
  if (SingerDetailViewController::handleMessage(type, result, arg)) return true;
  switch (type) {
    case kTaskMsgContestSisterMediaStored:
      // The fetched posts have been stored by now, so the list can be refreshed without another
      // request.
      updatePhotoList();
      break;
    case kTaskMsgContestantMessage:
    case kTaskMsgContestantMessage207:
      // Only a message to this page's player counts; another page's player keeps its count.
      if (result == 0 && telecomUser_ && telecomUser_->entity &&
          telecom_page::secondLastComponent(arg["VxUploadModule_url"].stringValue()) == telecomUser_->entity->user_id) {
        // The count is raised locally instead of fetching the player again, and the header has to
        // be updated afterwards to show it. With this page on player "88", a sent URL ending in
        // "/88/messages" counts and one ending in "/89/messages" does not.
        ++telecomUser_->leave_count;
        updateHeader();
      }
      break;
    default:
      break;
  }
  return false;
}
