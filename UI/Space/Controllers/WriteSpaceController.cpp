/*
 * Runs the composer for posts: a text field, a toolbar and a strip of attachments that move
 * together above the keyboard or the emoji pad. calculateAllViewPosition lays them out; keyboard,
 * pad and strip events lead there and share keyboardHeight_ as the last known height. The camera,
 * storage and music pickers hand their results back through methods that turn them into FileData
 * on the strip. publishSpace then reads text and strip, buildPost makes the record for the space
 * type, taskMessageFor picks the message, and the screen closes after sending.
 */
#include "UI/Space/Controllers/WriteSpaceController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Media/MusicExportSession.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(WriteSpaceController, TabrinContainerController)

namespace {

// The send item on the right of the bar: an action item of the screen's own kind.
class SendBarItem : public TabrinBarActionItem {
 public:
  static std::shared_ptr<SendBarItem> create() {
    auto item = tabrinBarWithStyle<SendBarItem>(kStyleAction);
    item->setImage(gfx::Image::named("send_space_btn"));
    item->setHighlightedImage(gfx::Image::named("send_space_btn_hilight"));
    return item;
  }
};

}  // namespace

WriteSpaceController::WriteSpaceController() : WriteSpaceController(kPersonalSpace, {}) {}

WriteSpaceController::WriteSpaceController(int spaceType, std::string spaceOwner)
    : spaceType_(spaceType), spaceOwner_(std::move(spaceOwner)) {
  // An empty owner becomes the current user's id, as with the default constructor, which passes
  // none.
  if (spaceOwner_.empty()) spaceOwner_ = CampusSingleton::sharedInstance()->currentUserID();
}

WriteSpaceController::~WriteSpaceController() = default;

void WriteSpaceController::didInit() {
  TabrinContainerController::didInit();
  // The dictionary belongs to the session singleton and outlives a screen, so entries left by an
  // earlier one are dropped here.
  if (auto cells = CampusSingleton::sharedInstance()->cellStatusDictionary().dictionaryRef()) cells->removeAll();
  // shared_from_this needs an owning shared_ptr, which a constructor does not have yet, so the
  // observers are added here. Their callbacks hold weak references: they do not keep a closed
  // composer alive, and a late notification finds nothing to lock.
  std::weak_ptr<WriteSpaceController> weakSelf =
      std::static_pointer_cast<WriteSpaceController>(shared_from_this());
  auto& center = base::NotificationCenter::defaultCenter();
  keyboardShowToken_ = center.addObserver(weakSelf, ui::kKeyboardWillShowNotification, nullptr,
                                          [weakSelf](const base::Notification& note) {
                                            if (auto self = weakSelf.lock()) self->keyboardWillShow(note);
                                          });
  keyboardHideToken_ = center.addObserver(weakSelf, ui::kKeyboardWillHideNotification, nullptr,
                                          [weakSelf](const base::Notification&) {
                                            if (auto self = weakSelf.lock()) self->keyboardWillHide();
                                          });
}

void WriteSpaceController::initWithJS(const base::Value& argument) {
  const base::Value title = argument["title"];
  if (title.isString()) setTitle(title.stringValue());
}

// ---- screen ----

void WriteSpaceController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({SendBarItem::create()});
}

bool WriteSpaceController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  // publishSpace is virtual, so in a subclass the same item sends what that class builds.
  publishSpace();
  return true;
}

void WriteSpaceController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  addViewUI();
}

void WriteSpaceController::addViewUI() {
  auto content = contentView();
  // The panel does not clip: its linkers reach up over the bar, and the text, the toolbar and
  // the strip are laid out inside it.
  content->setClipsToBounds(false);
  const gfx::Rect area = content->contentArea();
  auto self = std::static_pointer_cast<WriteSpaceController>(shared_from_this());

  spaceTextContentTextView_ = ui::TextView::create(gfx::Rect(area.x(), 10, area.width(), 100));
  spaceTextContentTextView_->setBackgroundColor(gfx::Color::clear());
  spaceTextContentTextView_->setFont(gfx::Font::systemFont(14));
  phiz_input::showPictures(*spaceTextContentTextView_);
  spaceTextContentTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(self));
  content->addSubview(spaceTextContentTextView_);

  toolBar_ = SpaceMessageToolBarView::create(gfx::Rect(0, 0, content->bounds().width(), kToolBarHeight));
  toolBar_->setDelegate(std::weak_ptr<SpaceMessageToolBarViewDelegate>(self));
  content->addSubview(toolBar_);

  thumbToolBar_ = PreviewThumbToolBar::create(gfx::Rect(0, 0, content->bounds().width(), kStripHeight));
  // A strip of alpha 0 counts as hidden for stripVisible, so the first layout gives its space to
  // the text.
  thumbToolBar_->setAlpha(0);
  thumbToolBar_->setDelegate(std::weak_ptr<PreviewThumbToolBarDelegate>(self));
  content->addSubview(thumbToolBar_);

  // The layout does nothing until both the text field and the toolbar exist, so it comes after all
  // three views. Focus comes last, because the keyboard may answer at once and ask for a layout of
  // its own.
  calculateAllViewPosition(0);
  spaceTextContentTextView_->becomeFirstResponder();
}

void WriteSpaceController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  LocationHelper::sharedInstance()->start();
}

void WriteSpaceController::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  LocationHelper::sharedInstance()->stop();
}

bool WriteSpaceController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  // A drag that begins while the text is being edited puts the keyboard away and counts as
  // handled; in other cases the message is reported as not handled.
  if (type == kTaskMsgRevealDragBeganRight && spaceTextContentTextView_ && spaceTextContentTextView_->isEditing()) {
    view()->endEditing(true);
    return true;
  }
  return false;
}

// ---- layout ----

double WriteSpaceController::bottomLine(double keyboardHeight) {
  // The content view's top within the board under the status bar, hence the status bar's 20.
  auto content = contentView();
  // On a screen 568 high with the content view at 44 and a keyboard of 216, the line is at 568 -
  // 44 - 216 - 20 = 288 in the content view's coordinates.
  const double top = content ? content->frame().y() : 0;
  // The screen's view fills the screen once shown; while it loads (the keyboard may already
  // answer the first focus) its frame is not yet the final one.
  return gfx::Screen::bounds().height() - top - keyboardHeight - kStatusBar;
}

bool WriteSpaceController::stripVisible() const { return thumbToolBar_ && thumbToolBar_->alpha() > 0; }

void WriteSpaceController::calculateAllViewPosition(double keyboardHeight) {
  // Stored before the early return, so a height reported while the views are missing is still
  // known to later layouts.
  keyboardHeight_ = keyboardHeight;
  if (!toolBar_ || !spaceTextContentTextView_) return;
  const double y = bottomLine(keyboardHeight) - kToolBarHeight;
  const gfx::Rect text = spaceTextContentTextView_->frame();
  const double width = contentView()->bounds().width();
  // The toolbar's own short or tall form (resetView) decides its frame; the strip lies over
  // the tall form's upper part.
  if (toolBar_->thumbFlag()) {
    // The tall form grows upward: its top moves up by kStripHeight while its lower edge stays on
    // the bottom line.
    toolBar_->setFrame(gfx::Rect(0, y - kStripHeight, width, kToolBarHeight + kStripHeight));
  } else {
    toolBar_->setFrame(gfx::Rect(0, y, width, kToolBarHeight));
  }
  if (thumbToolBar_) {
    thumbToolBar_->setFrame(gfx::Rect(0, y - 10, width, kStripHeight));
    // A subclass may have taken the strip off the screen, so its superview can be null.
    if (thumbToolBar_->superview()) thumbToolBar_->superview()->bringSubviewToFront(thumbToolBar_.get());
  }
  // The text starts at 10, so it ends at y, the top edge of the short bar, or at y - 10, the top
  // edge of the strip. With y at 248 the height is 238, or 228 with the strip; the floor of 0
  // covers a keyboard that leaves no room.
  const double height = stripVisible() ? y - 20 : y - 10;
  spaceTextContentTextView_->setFrame(gfx::Rect(text.x(), 10, text.width(), std::max(0.0, height)));
}

bool WriteSpaceController::ownsFocus() {
  // Only the composer whose field took the focus answers the keyboard: one still in the
  // navigation stack under another must not pull the focus back to itself.
  auto* focused = dynamic_cast<ui::View*>(ui::Responder::currentFirstResponder());
  if (!focused || !isViewLoaded()) return false;
  ui::View* page = view().get();
  return focused == page || focused->isDescendantOfView(page);
}

void WriteSpaceController::keyboardWillShow(const base::Notification& note) {
  if (!ownsFocus()) return;
  const gfx::Rect frame = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  calculateAllViewPosition(frame.height());
  if (toolBar_) {
    toolBar_->resetRecordLayout(false);
    toolBar_->dismissPhiz();
  }
}

void WriteSpaceController::keyboardWillHide() {
  // With the emoji pad on screen its height replaces the keyboard's, so the bar stays above the
  // pad.
  calculateAllViewPosition(phizsViews_ && phizsViews_->superview() ? kPhizHeight : 0);
}

void WriteSpaceController::showkeyBordByCode() {
  if (spaceTextContentTextView_) spaceTextContentTextView_->becomeFirstResponder();
}

void WriteSpaceController::removeKeyBordByCode() {
  if (spaceTextContentTextView_) spaceTextContentTextView_->resignFirstResponder();
}

// ---- emoji pad and voice mode ----

void WriteSpaceController::showPhizsViews() {
  auto content = contentView();
  if (!content || !toolBar_) return;
  // The room runs from the bar's top to the bottom of its container: 504 high with the bar at 464
  // leaves 40. The bar moves only if the pad would not fit; a keyboard already up may have made
  // room enough.
  const double room = toolBar_->superview() ? toolBar_->superview()->bounds().height() - toolBar_->frame().y() : 0;
  if (room < kPhizHeight) calculateAllViewPosition(kPhizHeight);
  if (!phizsViews_) {
    phizsViews_ = PhizsViews::create(gfx::Rect(0, bottomLine(kPhizHeight), content->bounds().width(), kPhizHeight));
    phizsViews_->setBackgroundColor(gfx::Color::fromWhite(0.85));
    phizsViews_->setDelegate(std::weak_ptr<PhizsViewsDelegate>(
        std::static_pointer_cast<WriteSpaceController>(shared_from_this())));
  }
  if (!phizsViews_->superview()) content->addSubview(phizsViews_);
  // The pad must be in place by now: dropping the focus can bring keyboardWillHide, which would
  // otherwise see no pad and lay out for height 0. In record mode the focus is left alone.
  if (!toolBar_->recordFlag()) removeKeyBordByCode();
}

void WriteSpaceController::dismissPhizsViews() {
  // Only a pad on screen gives way to the keyboard; the toolbar also closes its emoji state
  // whenever the keyboard shows, and that must not move the focus.
  if (!phizsViews_ || !phizsViews_->superview()) return;
  // The bar is not moved here: taking the focus raises the keyboard, and keyboardWillShow lays out
  // for it. In record mode the focus stays as it is and the pad just goes.
  if (toolBar_ && !toolBar_->recordFlag()) showkeyBordByCode();
  phizsViews_->removeFromSuperview();
}

void WriteSpaceController::resetKeyBord(bool flag) {
  if (flag) {
    showkeyBordByCode();
    return;
  }
  // In record mode the bar goes straight to the bottom; otherwise the move is left to
  // keyboardWillHide, which also takes the pad into account.
  if (toolBar_ && toolBar_->recordFlag()) calculateAllViewPosition(0);
  removeKeyBordByCode();
}

void WriteSpaceController::aPhizMeaning(PhizsViews&, const std::string& meaning) {
  if (!spaceTextContentTextView_) return;
  // The meaning is added at the end of the text, wherever the cursor stands.
  spaceTextContentTextView_->setText(spaceTextContentTextView_->text() + meaning);
}

void WriteSpaceController::sendMessage() { publishSpace(); }

// ---- attachments ----

std::vector<std::shared_ptr<FileData>> WriteSpaceController::attachedFiles() const {
  std::vector<std::shared_ptr<FileData>> files;
  if (!thumbToolBar_) return files;
  const base::Value all = thumbToolBar_->getAllDataWithArr(base::Value::array());
  // Entries that are not FileData are passed over; the rest keep the strip's order, which becomes
  // their order in the post.
  for (std::size_t i = 0; i < all.count(); ++i)
    if (auto file = all[i].objectAs<FileData>()) files.push_back(std::move(file));
  return files;
}

void WriteSpaceController::followStrip() {
  if (toolBar_) toolBar_->resetView(stripVisible());
}

void WriteSpaceController::putThumToBarWithImg(std::shared_ptr<gfx::Image> image, std::shared_ptr<FileData> data) {
  if (!thumbToolBar_ || !data) return;
  thumbToolBar_->addThumbItemWiththumbImg(std::move(image), base::Value(std::move(data)));
  // The order matters: followStrip gives the toolbar its short or tall form from the strip's
  // visibility after the adding, and the layout then reads that form through thumbFlag.
  followStrip();
  calculateAllViewPosition(keyboardHeight_);
}

void WriteSpaceController::cleanThumbListener() {
  // The strip is gone: the text and the toolbar take their places without it.
  if (toolBar_) toolBar_->resetView(false);
  calculateAllViewPosition(keyboardHeight_);
}

void WriteSpaceController::passSyncFile(const std::string& path, std::int32_t type, float duration) {
  auto data = FileData::create(type, path, duration);
  // The picture is looked up beside the file: a.jpg has its thumbnail in a.jpg_thumbnail. Without
  // one the image is null and the file is still attached.
  const std::string thumbnail = path + "_thumbnail";
  auto image = base::FileUtil::exists(thumbnail) ? gfx::Image::fromFile(thumbnail) : nullptr;
  putThumToBarWithImg(std::move(image), std::move(data));
}

bool WriteSpaceController::canAddNewFileWithType(std::int32_t type) {
  // The limit holds for voice alone; other types are let through without a look at the strip.
  if (type != FileData::kVoice) return true;
  for (const auto& file : attachedFiles()) {
    if (file->fileType == FileData::kVoice) {
      ResourceHandler::showToast(kOneVoiceOnly);
      return false;
    }
  }
  return true;
}

void WriteSpaceController::openCameraWithType(const std::string& type) {
  auto picker = DLCImagePickerController::create(type);
  if (!picker) return;
  // The picker covers the whole screen: the keyboard must not stay up over its controls.
  removeKeyBordByCode();
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(
      std::static_pointer_cast<WriteSpaceController>(shared_from_this())));
  picker->showFromController(*this);
}

void WriteSpaceController::selectFilesInStorage() {
  const base::Class* cls = base::Class::named("SharedStorageContainerController");
  // The screen is found by its registered name; an unknown name or a class outside
  // BaseViewController ends the method with nothing changed.
  auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  if (!screen) return;
  removeKeyBordByCode();
  // The picker hands the chosen row back to passFile.
  screen->initWithJS(base::Value::dictionary({{"delegate", base::Value(shared_from_this())}}));
  pushViewController(screen, true);
}

void WriteSpaceController::passFile(const base::Value& row) {
  const std::string fileId = row["_sync_files_file_id"].stringValue();
  const std::string type = row["_sync_files_type"].stringValue();
  const std::string subURI = row["_sync_files_sub_uri"].stringValue();
  // From here on the item serves to settle which address the attachment uses: _sync_files_uri, or
  // _sync_files_local_uri for a row marked local.
  auto item = ContentInfo::generateContentWithItem(fileId, row["_sync_files_uri"].stringValue(), "", "0", type);
  const bool local = row["_sync_files_locate"].stringValue() == "local";
  if (local) {
    item->itemURL = row["_sync_files_local_uri"].stringValue();
    item->itemSubURL = subURI;
  }
  // The thumbnail is the image cache's path for the sub address; whether a file is there is not
  // checked here, and without an address the path is empty.
  const std::string url = CampusSingleton::convertNeedPath(subURI);
  const std::string thumbnail = url.empty() ? std::string() : net::ImageCache::shared()->cachePathForKey(url);
  auto data = FileData::create(base::Value(type).intValue(), item->itemURL, 0);
  // A row marked local does not pass its id on; the attachment then stands on its local path.
  if (!local) data->fileId = fileId;
  if (!thumbToolBar_) return;
  thumbToolBar_->addThumbItemWithPath(thumbnail, base::Value(data));
  followStrip();
  calculateAllViewPosition(keyboardHeight_);
}

// ---- music ----

void WriteSpaceController::selectMusic() {
  auto picker = base::make<MusicPickerController>();
  picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(
      std::static_pointer_cast<WriteSpaceController>(shared_from_this())));
  removeKeyBordByCode();
  presentViewController(picker, true);
}

void WriteSpaceController::didPickMediaItems(MusicPickerController&,
                                             const std::vector<media::MusicLibrary::Item>& items) {
  // Of several songs only the last in the list is exported; the picker closes without waiting for
  // the export.
  if (!items.empty()) exportMusic(items.back());
  dismissViewControllerAnimated(true);
}

void WriteSpaceController::mediaPickerDidCancel(MusicPickerController&) { dismissViewControllerAnimated(true); }

void WriteSpaceController::attachSong(const std::string& path, const media::MusicLibrary::Item& song) {
  auto data = FileData::create(FileData::kMusic, path, static_cast<float>(song.playbackDuration));
  data->name = song.title;
  putThumToBarWithImg(nullptr, std::move(data));
}

void WriteSpaceController::exportMusic(const media::MusicLibrary::Item& song) {
  // The file is named by the song's id, never by its title: the title is display text.
  const std::string ext = PersistentDirectory::plainExtension(song.assetPath);
  // shown is for messages only: the title "Song" with the extension mp3 reads "Song.mp3", and
  // without an extension the title stands alone.
  const std::string shown = ext.empty() ? song.title : song.title + "." + ext;
  const std::string path = PersistentDirectory::exportedSongPath(song.persistentID, song.assetPath);
  if (path.empty()) {
    ResourceHandler::showToast(base::format(kExportFailed, shown));
    return;
  }
  // The path depends on the song's id, so a song exported before is attached at once instead of
  // being exported again.
  if (base::FileUtil::exists(path)) {
    attachSong(path, song);
    return;
  }
  auto session = media::MusicExportSession::create(song.assetPath, path);
  auto self = std::static_pointer_cast<WriteSpaceController>(shared_from_this());
  // The callback holds the composer and the session by shared pointers, so both are still there
  // when the export ends, even if the screen has been closed meanwhile.
  session->exportAsynchronously([self, session, path, song, shown] {
    if (session->status() == media::MusicExportSession::Status::Completed) {
      TLOG_DEBUG("AVAssetExportSessionStatusCompleted");
      self->attachSong(path, song);
    } else {
      TLOG_DEBUG("AVAssetExportSessionStatusFailed");
      ResourceHandler::showToast(base::format(kExportFailed, shown));
    }
  });
}

// ---- the post ----

base::Value WriteSpaceController::contentItems(const std::string& text, const std::string& title,
                                               std::vector<std::shared_ptr<FileData>> files,
                                               const std::shared_ptr<FileData>& cover) const {
  // With a text, a title, a cover c and files a and b, the items run: text, cover marker, title,
  // c, a, b, then the emoji. files is a copy, so putting the cover in front leaves the caller's
  // list as it was.
  base::Value items = base::Value::array();
  if (!text.empty()) items.append(base::Value(ContentInfo::generateContentWithMessage(text)));
  if (cover) {
    files.insert(files.begin(), cover);
    auto marker = std::make_shared<ContentInfo>();
    marker->contentType = std::to_string(ContentInfo::kCoverSlot);
    items.append(base::Value(marker));
  }
  if (!title.empty()) items.append(base::Value(ContentInfo::generateContentWithTitle(title)));
  for (const auto& file : files) {
    // %g writes the duration without trailing zeros: 12.5 becomes "12.5", 12 becomes "12" and 0
    // becomes "0".
    items.append(base::Value(ContentInfo::generateContentWithItem(
        file->fileId, file->fileUrl, "", base::format("%g", static_cast<double>(file->duration)),
        base::format("%d", file->fileType))));
  }
  for (const auto& emo : ContentInfo::generateEmoContentArray()) items.append(base::Value(emo));
  return items;
}

std::shared_ptr<DMSpace> WriteSpaceController::generatePersonalSpaceWithContentMessage(
    const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const {
  return generatePersonalSpaceWithContentMessage(text, "", files, nullptr);
}

std::shared_ptr<DMSpace> WriteSpaceController::generatePersonalSpaceWithContentMessage(
    const std::string& text, const std::string& title, const std::vector<std::shared_ptr<FileData>>& files,
    const std::shared_ptr<FileData>& cover) const {
  return DMSpace::generateSpacewithContentArray(contentItems(text, title, files, cover), spaceMessageType_,
                                                spaceType_, spaceOwner_);
}

std::shared_ptr<DMSpace> WriteSpaceController::generateActivitySpaceWithContentMessage(
    const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const {
  // The kind and the space type are fixed here: a wall post travels as kCampusHall, although
  // spaceType_ is kActivityWall when buildPost calls this.
  return DMSpace::generateSpacewithContentArray(contentItems(text, "", files, nullptr), kActivityWallMessage,
                                                kCampusHall, spaceOwner_);
}

std::shared_ptr<DMSpace> WriteSpaceController::generateClassGroupWithContentMessage(
    const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const {
  return DMGroupSpace::generateGroupSpacewithContentArray(contentItems(text, "", files, nullptr),
                                                          kGroupPostMessage, spaceType_, spaceOwner_);
}

void WriteSpaceController::fillGroupSpace(DMSpace& post) const {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  post.publisher = student["user_id"].stringValue();
  // The sender's id goes on every post passed in, name and avatar only on those of the
  // DMPersonalSpace family.
  if (auto* personal = dynamic_cast<DMPersonalSpace*>(&post)) {
    personal->name = student["name"].stringValue();
    personal->avatar = student["avatar"].stringValue();
  }
}

void WriteSpaceController::fillCampusSpace(DMSpace& post) const {
  fillGroupSpace(post);
  auto* campus = dynamic_cast<DMCampusSpace*>(&post);
  if (!campus) return;
  const base::Value sdatas = CampusSingleton::sharedInstance()->basicInfoDic()["sdatas"];
  // Without entries the department and school names stay as they are, while the sender is already
  // filled in. Of several entries the last one gives the names.
  if (!sdatas.isArray() || sdatas.count() == 0) return;
  const base::Value last = sdatas[sdatas.count() - 1];
  campus->departName = last["depart_name"].stringValue();
  campus->schoolName = last["school_name"].stringValue();
}

std::shared_ptr<DMSpace> WriteSpaceController::buildPost(const std::string& text,
                                                         const std::vector<std::shared_ptr<FileData>>& files) const {
  std::shared_ptr<DMSpace> post;
  // A personal post is returned without the sender being filled in here. A space type added to
  // this switch needs its message in taskMessageFor too; one unknown to either of them ends with
  // nothing sent.
  switch (spaceType_) {
    case kPersonalSpace:
      return generatePersonalSpaceWithContentMessage(text, files);
    case kCampusHall:
      post = generatePersonalSpaceWithContentMessage(text, files);
      if (post) fillCampusSpace(*post);
      return post;
    case kGroupSpace:
      post = generateClassGroupWithContentMessage(text, files);
      if (post) fillGroupSpace(*post);
      return post;
    case kActivityWall:
      post = generateActivitySpaceWithContentMessage(text, files);
      if (post) fillCampusSpace(*post);
      return post;
    default:
      return nullptr;
  }
}

// Returns 0 when nothing is to be sent, for a missing post or an unknown space type. The argument
// is the post itself except for the two contestant kinds, which send an array of the post and
// activityId_.
int WriteSpaceController::taskMessageFor(const std::shared_ptr<DMSpace>& post, base::Value& argument) const {
  if (!post) return 0;
  argument = base::Value(post);
  switch (spaceType_) {
    case kPersonalSpace:
      switch (spaceMessageType_) {
        case kGuestBookMessage:
          return kSpaceMsgPublishToOtherSpace;
        case kContestantMessage207:
          argument = base::Value::array({base::Value(post), base::Value(activityId_)});
          return kTaskMsgContestantMessage207;
        case kContestantMessage:
          argument = base::Value::array({base::Value(post), base::Value(activityId_)});
          return kTaskMsgContestantMessage;
        default:
          return kTaskMsgPostShownInOwnSpace;
      }
    case kCampusHall:
    case kActivityWall:
      return kTaskMsgPublishCampusPost;
    case kGroupSpace:
      return kTaskMsgPublishGroupPost;
    default:
      return 0;
  }
}

void WriteSpaceController::publishSpace() {
  TLOG_TRACE("publishSpace");
  const std::string text = spaceTextContentTextView_ ? spaceTextContentTextView_->text() : std::string();
  const auto files = attachedFiles();
  // Files alone are enough to publish, and so is text; with neither, the screen stays open.
  if (StringExtends::isEmpty(text) && files.empty()) return;
  base::Value argument;
  const int type = taskMessageFor(buildPost(text, files), argument);
  // A kind this composer does not publish to sends nothing and keeps the draft.
  if (type == 0) return;
  sendMessage(type, argument);
  // Closing waits for a later turn of the main loop, so the bar item or toolbar callback that led
  // here returns before its screen is popped.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { popView(); });
}

void WriteSpaceController::popView() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
