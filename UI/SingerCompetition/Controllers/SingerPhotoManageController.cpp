/*
 * Shows one contest's photos and videos as an editable grid and sends additions and deletions to
 * the server. Pages are fetched one after another from creation on, but the grid is filled from
 * the contest store: a stored-list message makes reloadGrid read the store again and redraw.
 * activityType_ decides, through isSinger, which list is read, which messages are sent and whether
 * videos are offered. Outside the singer contest, uploading_, uploadingTaskID_ and progressHUD_
 * together follow a running upload from sendPhotoWithFilePath through handleMessage to the cancel
 * question in backToSetting.
 */
#include "UI/SingerCompetition/Controllers/SingerPhotoManageController.h"

#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/GPUImage/DLCImagePickerController.h"

BASE_REGISTER_CLASS(SingerPhotoManageController, PicManageController)

namespace singer_photos {
namespace {

// These are positions in the title list that clickToAddNewPic gives the sheet, so reordering the
// titles means changing them too.
constexpr int kPhotoSheetPhoto = 0;
constexpr int kPhotoSheetVideo = 1;

// Gives null for an entry that holds no DMSpace; callers test for that before using the post.
std::shared_ptr<DMSpace> postOf(const base::Value& entry) { return entry.objectAs<DMSpace>(); }

// The picture of a post: the last part of its content.
std::shared_ptr<ContentInfo> lastPart(const DMSpace& post) {
  // The empty case must leave first, since count() - 1 is no valid index when the count is 0.
  if (!post.contentArray.isArray() || post.contentArray.count() == 0) return nullptr;
  return post.contentArray[post.contentArray.count() - 1].objectAs<ContentInfo>();
}

}  // namespace
}  // namespace singer_photos

SingerPhotoManageController::SingerPhotoManageController() = default;
SingerPhotoManageController::~SingerPhotoManageController() = default;

void SingerPhotoManageController::initWithStudent(std::shared_ptr<DMStudent> student, const std::string& activityID,
                                                  int activityType) {
  PicManageController::initWithStudent(std::move(student));
  activityID_ = activityID;
  setCropPhotoRatio(kCropRatio);
  activityType_ = activityType;
  // Comes last because the request URL is built from activityID_ and activityType_, which must be
  // set by then.
  requestServerBefore();
}

void SingerPhotoManageController::initWithJS(const base::Value& argument) {
  const base::Value id = argument["activityID"];
  // The id may arrive as a string or as another kind of value, such as a number; description()
  // turns the latter into text for the URL.
  initWithStudent(argument["student"].objectAs<DMStudent>(), id.isString() ? id.stringValue() : id.description(),
                  argument["activityType"].intValue());
}

void SingerPhotoManageController::viewDidLoad() {
  PicManageController::viewDidLoad();
  wireAddTile();
  // The overlay exists only from here on, while messages can arrive as soon as the first request
  // is sent. That is why its users test progressHUD_ for null.
  progressHUD_ = ui::ProgressHUD::create(contentView());
  if (view()) view()->setIgnoreGlobalPanGesture(true);
}

// The album's add tile calls its own handler; this screen's rules (edit mode, the kinds the
// contest allows) replace it each time the grid is drawn.
void SingerPhotoManageController::wireAddTile() {
  ui::Button* tile = addTile();
  if (!tile) return;
  std::weak_ptr<SingerPhotoManageController> weak = std::static_pointer_cast<SingerPhotoManageController>(shared_from_this());
  // Old handlers go before the new one is added, because this runs at load and again after each
  // reloadGrid. A tile that outlives a redraw would otherwise answer one tap several times.
  tile->removeTarget(std::weak_ptr<const void>(), ui::kControlEventAllEvents);
  std::weak_ptr<PicManageController> base = weak.lock();
  tile->removeTarget(base, ui::kControlEventAllEvents);
  // The handler holds the screen weakly, so the tile, which belongs to the screen's own view,
  // doesn't keep the screen alive.
  tile->addTarget(weak, [weak](ui::Control&) { if (auto self = weak.lock()) self->clickToAddNewPic(); },
                  ui::kControlEventTouchUpInside);
}

void SingerPhotoManageController::reloadGrid() {
  // The order matters: the store is read into picArray(), the grid is drawn from it, and only then
  // is the add tile of the new drawing wired.
  requestPhotoWallInfo();
  updatePicGroupData();
  wireAddTile();
}

// ---- the list ----------------------------------------------------------------------------------

void SingerPhotoManageController::requestServerBefore() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // "before=0": the engine goes on from where it stopped for this URL.
  const std::string url = ApiURL::user("/telecom/%@/user/messages/%@", {activityID_, me}) +
                          base::format("?flag=%d&activity_type=%d&before=0&limit=%d", 0, activityType_, kPageSize);
  sendMessage(kTaskMsgContestSisterMediaOlder, base::Value(url));
}

bool SingerPhotoManageController::pageAddsPosts(const base::Value& reply) {
  bool added = false;
  reply.valueForKeyPath("myspace.messages").forEachItem([&](const base::Value& message) {
    const std::string id = message["id"].description();
    // insert reports true only for an id not in the set. The loop doesn't stop at the first new
    // post, because the page's other ids must be noted as well. After a page with 4 and 5, a page
    // with 5 and 6 adds 6 and gives true; the same page again gives false. Call it once per reply
    // for that reason.
    if (!id.empty() && seenPosts_.insert(id).second) added = true;
  });
  return added;
}

void SingerPhotoManageController::requestPhotoWallInfo() {
  // Starts from an empty list, so posts that have left the store also leave the grid. The read is
  // synchronous, and picArray() is complete when this returns.
  picArray() = base::Value::array();
  const std::string& owner = student() ? student()->user_id : std::string();
  const base::Value rows =
      isSinger() ? sendMessageSync(kTaskMsgReadContestPhotos, base::Value(owner))
                 : sendMessageSync(kTaskMsgReadContestSisterMedia,
                                   base::Value::array({base::Value(owner), base::Value(base::format("%d", activityType_))}));
  rows.forEachItem([&](const base::Value& row) {
    // Rows that hold no DMSpace are dropped, so commitDelete's comparison of counts isn't thrown
    // off by entries without a post.
    if (singer_photos::postOf(row)) picArray().append(row);
  });
  // What left the grid leaves the selection, so "everything chosen" counts only what is shown.
  base::Value kept = base::Value::array();
  selectPicArray().forEachItem([&](const base::Value& chosen) {
    for (std::size_t i = 0; i < picArray().count(); ++i) {
      if (sameEntry(picArray()[i], chosen)) {
        // Keeps the freshly read entry, not the old chosen one, so selection and grid refer to the
        // same data. With A, B and C chosen and C gone from the store, A and B stay chosen.
        kept.append(picArray()[i]);
        break;
      }
    }
  });
  selectPicArray() = kept;
}

bool SingerPhotoManageController::sameEntry(const base::Value& a, const base::Value& b) const {
  auto left = singer_photos::postOf(a);
  auto right = singer_photos::postOf(b);
  // Posts are compared by message id because a reload can bring a different object for the same
  // post. Entries that aren't both posts fall back to the album's own comparison.
  if (left && right) return left->messageId == right->messageId;
  return PicManageController::sameEntry(a, b);
}

void SingerPhotoManageController::configCell(ui::Button& button, std::size_t index) {
  if (index >= picArray().count()) return;
  auto post = singer_photos::postOf(picArray()[index]);
  auto part = post ? singer_photos::lastPart(*post) : nullptr;
  if (!part) return;
  ButtonImageLoader::setImageWithURL(button, CampusSingleton::convertNeedPath(part->itemSubURL));
  if (part->itemType == "5") {
    const gfx::Rect bounds = button.bounds();
    // Centres the 25-point mark by going back half its size from the middle: on a button 100 wide,
    // x is 50 - 12.5 = 37.5.
    auto mark = ui::ImageView::create(gfx::Rect(bounds.midX() - 12.5, bounds.midY() - 12.5, 25, 25));
    mark->setImage(gfx::Image::named("storage_video_mark"));
    // The mark lies over the button, and with interaction on it would take the taps meant for the
    // photo.
    mark->setUserInteractionEnabled(false);
    button.addSubview(mark);
  }
}

void SingerPhotoManageController::browsePhotoFromIndex(std::size_t index) {
  base::Value parts = base::Value::array();
  picArray().forEachItem([&](const base::Value& entry) {
    auto post = singer_photos::postOf(entry);
    // Posts without content have nothing to show and are passed over.
    if (auto part = post ? singer_photos::lastPart(*post) : nullptr)
      parts.append(base::Value(std::static_pointer_cast<base::Object>(part)));
  });
  base::Value resources = base::Value::dictionary({{"resources", parts}});
  if (index < parts.count()) resources.set("default", parts[index]);
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, resources);
}

// ---- deleting ----------------------------------------------------------------------------------

void SingerPhotoManageController::commitDelete() {
  const std::size_t chosen = selectPicArray().count();
  if (chosen == 0) {
    ResourceHandler::showToast(kNothingChosenText, true);
    return;
  }
  // Compares the selection with the whole grid: with 5 posts, choosing 4 goes through and choosing
  // 5 is refused. A grid of one post can't be emptied either. This relies on requestPhotoWallInfo
  // having removed vanished posts from the selection.
  if (chosen >= picArray().count()) {
    ResourceHandler::showToast(kKeepOnePhotoText, true);
    return;
  }
  const int type = isSinger() ? kTaskMsgDeleteContestPhoto : kTaskMsgDeleteContestSisterWork;
  selectPicArray().forEachItem([&](const base::Value& entry) {
    // Each post is deleted by its own message, so the results also come back one by one. Nothing
    // is taken out of the grid here; it changes when the stored list is announced.
    if (auto post = singer_photos::postOf(entry))
      sendMessage(type, base::Value::array({base::Value(post->messageId), base::Value(activityID_)}));
  });
}

// ---- adding ------------------------------------------------------------------------------------

void SingerPhotoManageController::clickToAddNewPic() {
  if (isEditing()) {
    ResourceHandler::showToast(kAddWhileEditingText, true);
    return;
  }
  // The singer contest takes photos only, so the sheet with the video choice is skipped.
  if (isSinger()) {
    pickPhoto();
    return;
  }
  std::weak_ptr<ui::ActionSheetDelegate> self = std::static_pointer_cast<SingerPhotoManageController>(shared_from_this());
  auto sheet = ui::ActionSheet::create("", self, "", "", {"上传照片", "上传视频", "取消"});
  // "取消" is drawn as destructive, after the two choices.
  sheet->setDestructiveButtonIndex(2);
  sheet->showInView(view().get());
}

void SingerPhotoManageController::didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  // Index 2, the cancel title, matches neither branch, so dismissing the sheet that way does
  // nothing.
  if (buttonIndex == singer_photos::kPhotoSheetPhoto) {
    pickPhoto();
  } else if (buttonIndex == singer_photos::kPhotoSheetVideo) {
    pickVideo();
  }
}

void SingerPhotoManageController::pickPhoto() {
  std::weak_ptr<SingerPhotoManageController> weak = std::static_pointer_cast<SingerPhotoManageController>(shared_from_this());
  // The menu can outlive the screen, so the callback locks the weak pointer and drops the choice
  // when the screen is gone.
  MenuAlertView::showChoices(view() ? view()->bounds() : gfx::Rect(), kMenuTitle, {kLibraryRow, kCameraRow},
                             [weak](int row) { if (auto self = weak.lock()) self->openPickerForMenuRow(row); });
}

void SingerPhotoManageController::pickVideo() {
  std::weak_ptr<SingerPhotoManageController> weak = std::static_pointer_cast<SingerPhotoManageController>(shared_from_this());
  MenuAlertView::showChoices(view() ? view()->bounds() : gfx::Rect(), "视频", {"从视频库选取", "拍视频"}, [weak](int row) {
    auto self = weak.lock();
    if (!self || (row != 0 && row != 1)) return;
    // Row 0 opens the picker on stored videos and row 1 on the camera; other rows have returned
    // above.
    auto picker = DLCImagePickerController::create(row == 0 ? "localMov" : "movie");
    picker->setDelegate(std::static_pointer_cast<DLCImagePickerDelegate>(self));
    picker->showFromController(*self);
  });
}

void SingerPhotoManageController::sendPhotoWithFilePath(const std::string& path, int type) {
  auto item = ContentInfo::generateContentWithItem("", path, "", "", base::format("%d", type));
  const base::Value items = base::Value::array({base::Value(std::static_pointer_cast<base::Object>(item))});
  const bool video = type == DLCImagePickerController::kTypeVideo;
  if (isSinger()) {
    // The singer contest's post carries the owner's id, while the other branch passes the activity
    // type in that place. This branch leaves uploading_ false, so no overlay appears, progress
    // messages are ignored and leaving asks no question.
    auto post = DMSpace::generateSpacewithContentArray(items, video ? 205 : 200, 0, student() ? student()->user_id : "");
    sendMessage(kTaskMsgUploadContestPhoto,
                base::Value::array({base::Value(std::static_pointer_cast<base::Object>(post)), base::Value(activityID_)}));
    return;
  }
  auto post = DMSpace::generateSpacewithContentArray(items, video ? 212 : 210, 0, base::format("%d", activityType_));
  sendMessage(kTaskMsgUploadContestSisterWork,
              base::Value::array({base::Value(std::static_pointer_cast<base::Object>(post)), base::Value(activityID_)}));
  // From here progress messages are accepted and backToSetting asks before leaving, until a result
  // or a cancel clears the flag.
  uploading_ = true;
  if (progressHUD_) progressHUD_->show(true);
}

void SingerPhotoManageController::showProgress(int percent) {
  // "%%" prints a literal percent sign, so 42 reads "已上传42%".
  if (progressHUD_) progressHUD_->setLabelText(base::format("已上传%d%%", percent));
}

// ---- leaving -----------------------------------------------------------------------------------

void SingerPhotoManageController::backToSetting() {
  if (!uploading_) {
    PicManageController::backToSetting();
    return;
  }
  std::weak_ptr<ui::AlertViewDelegate> self = std::static_pointer_cast<SingerPhotoManageController>(shared_from_this());
  ui::AlertView::create("退出", "您确定要取消上传吗？", self, "继续等待", {"取消上传"})->show();
}

void SingerPhotoManageController::didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) {
  // Any button but the cancel-upload one means to go on waiting, and the screen stays as it is.
  if (buttonIndex != alertView.firstOtherButtonIndex()) return;
  // Checked again because the upload's result can arrive while the question is on screen. There is
  // then no job to cancel, and the screen stays open.
  if (!uploading_) {
    ResourceHandler::showToast("已上传成功");
    return;
  }
  // The id is the one noted from the latest progress message, so the job can be named only after
  // progress has been reported.
  OutboxRunner::sharedInstance()->cancelUploadJob(uploadingTaskID_);
  uploading_ = false;
  if (progressHUD_) progressHUD_->hide(false);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- results -----------------------------------------------------------------------------------

bool SingerPhotoManageController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case ResourceProgress::kUploadProgressType:
      if (!uploading_) return false;
      // For a progress message `result` carries the percent, not an error code, and the job id is
      // noted for a later cancel.
      uploadingTaskID_ = arg["_job_task_id"].description();
      showProgress(result);
      return true;
    case kTaskMsgUploadContestSisterWork:
    case kTaskMsgUploadContestPhoto:
      if (progressHUD_) progressHUD_->hide(true);
      ResourceHandler::showToast(result == 0 ? "上传成功！" : "上传失败！");
      // Cleared on failure as well as success; otherwise leaving would still ask about an upload
      // that has ended.
      uploading_ = false;
      return true;
    case kTaskMsgContestSisterMedia:
    case kTaskMsgContestSisterMediaOlder: {
      // The next page until the list is whole. The engine answers at once without a reply when
      // it knows the list is complete; one of this screen's pages that brings nothing new ends
      // it too (the page's first page says nothing of where this screen has got to).
      if (result != 0 || UpLoadResource::isCompleteListAnswer(arg) || arg.valueForKeyPath("myspace.all").boolValue()) {
        return false;
      }
      if (type == kTaskMsgContestSisterMediaOlder && !pageAddsPosts(arg)) return false;
      // Each useful page asks for the next, so the replies drive the loop: 60 posts at 24 a page
      // come as 24, 24 and 12. Returning false on all these paths leaves the reply for other
      // receivers.
      requestServerBefore();
      return false;
    }
    case kTaskMsgContestSisterMediaStored:
    case kTaskMsgContestSisterWorksStored:
      reloadGrid();
      return false;
    case kTaskMsgContestPhotosStored:
      if (isSinger()) reloadGrid();
      return false;
    case kTaskMsgDeleteContestPhoto:
      // A backstop for the check in commitDelete, which knows only the posts in this grid. Other
      // failures show no message here.
      if (result == kRefusedLastPhoto) ResourceHandler::showToast(kKeepOnePhotoText, true);
      return false;
    default:
      return false;
  }
}
