/*
 * Shows a student's photo wall as a grid three tiles wide and, on the signed-in user's own wall,
 * lets photos be added and deleted. requestPhotoWallInfo reads the rows into picArray_ and
 * updatePicGroupData builds the tiles from them; a tile's tag carries its index in that array, so
 * a new read must be followed by a rebuild. A tap opens the photo pager, or in edit mode puts the
 * photo into selectPicArray_ under a mark. Uploads and deletes go out as messages, and their
 * results arrive in handleMessage.
 */
#include "UI/Space/Controllers/PicManageController.h"

#include <cmath>
#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Controllers/PhotoCommentViewController.h"
#include "UI/Space/Models/AlbumPhotoPosts.h"

BASE_REGISTER_CLASS(PicManageController, TabrinContainerController)

namespace {

constexpr const char* kPicManageEditTitle = "编辑";
constexpr const char* kPicManageDeleteTitle = "删除";
constexpr const char* kPicManageCancelTitle = "取消";
constexpr const char* kPicManageLabelButton = "news_save_label_btn";
constexpr const char* kPicManageBackImage = "navibar_back";
const gfx::Rect kPicManageEditFrame(240, 12, 56, 28);
const gfx::Rect kPicManageBackFrame(18, 8, 36, 32);
const gfx::Rect kPicManageCancelFrame(18, 12, 56, 28);

// Fills the grid row by row: index 4 is column 4 % 3 = 1 and row 4 / 3 = 1, so its origin is one
// pitch across and one pitch down.
gfx::Rect tileFrame(std::size_t index) {
  const double x = static_cast<double>(index % 3) * PicManageController::kTilePitch;
  const double y = static_cast<double>(index / 3) * PicManageController::kTilePitch;
  return gfx::Rect(x, y, PicManageController::kTileSide, PicManageController::kTileSide);
}

void picManageToast(const char* text) { ResourceHandler::showToast(text, true); }

}  // namespace

PicManageController::PicManageController() = default;
PicManageController::~PicManageController() = default;

void PicManageController::init() { initWithStudent(nullptr); }

void PicManageController::initWithStudent(std::shared_ptr<DMStudent> student) {
  // No student given means the current one.
  student_ = student ? std::move(student) : DMStudent::currentStudent();
  // An empty student stands in when there is no current one either, because later code uses
  // student_ without a null test.
  if (!student_) student_ = base::make<DMStudent>();
  picArray_ = base::Value::array();
  selectPicArray_ = base::Value::array();
  isEditing_ = false;
  cropPhotoRatio_ = 1.0f;
  // Has to follow the choice of student_, whose id it compares with that of the signed-in user.
  canEdit_ = isMyPhotoWall();
  initialised_ = true;
}

void PicManageController::initWithJS(const base::Value& argument) {
  // A null student here selects the current one in initWithStudent.
  initWithStudent(argument["student"].objectAs<DMStudent>());
}

bool PicManageController::isMyPhotoWall() const {
  return student_ && student_->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

void PicManageController::setUpTabrinContainer() {
  // A controller set up without either initialiser gets the current student here, before the title
  // below needs to know whose wall it is.
  if (!initialised_) init();
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(isMyPhotoWall() ? "相册管理" : "Ta的相册");
}

void PicManageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Read before the grid is built at the end of this method, so that the first build already has
  // its rows.
  requestPhotoWallInfo();
  // The controller holds the buttons and they hold these closures, so a strong capture would keep
  // the controller alive.
  std::weak_ptr<PicManageController> weak = std::static_pointer_cast<PicManageController>(shared_from_this());
  auto bar = tabrinNavigationBar();
  // On another user's wall editBtn_ stays null, which is why later code tests it before use.
  if (canEdit_) {
    editBtn_ = ui::Button::create(ui::ButtonType::Custom, kPicManageEditFrame);
    editBtn_->setTitle(kPicManageEditTitle, ui::kControlStateNormal);
    editBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    editBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
    editBtn_->setBackgroundImage(gfx::Image::named(kPicManageLabelButton), ui::kControlStateNormal);
    editBtn_->setBackgroundImage(gfx::Image::named(kPicManageLabelButton), ui::kControlStateSelected);
    editBtn_->setBackgroundColor(gfx::Color::clear());
    editBtn_->addTarget(weak, [weak](ui::Control&) { if (auto self = weak.lock()) self->editMyPics(); },
                        ui::kControlEventTouchUpInside);
    if (bar) bar->addSubview(editBtn_);
  }
  backBtn_ = ui::Button::create(ui::ButtonType::Custom, kPicManageBackFrame);
  backBtn_->setBackgroundImage(gfx::Image::named(kPicManageBackImage), ui::kControlStateNormal);
  backBtn_->setBackgroundColor(gfx::Color::clear());
  backBtn_->addTarget(weak, [weak](ui::Control&) { if (auto self = weak.lock()) self->backToSetting(); },
                      ui::kControlEventTouchUpInside);
  if (bar) bar->addSubview(backBtn_);

  picScrollView_ = ui::ScrollView::create(contentView()->contentArea());
  picScrollView_->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(picScrollView_);
  updatePicGroupData();
}

// ---- the album -------------------------------------------------------------------------------

bool PicManageController::sameEntry(const base::Value& a, const base::Value& b) const {
  // Two rows are the same photo when the text of their message field agrees; a photo is thus still
  // recognised when its other fields changed between two reads. Entries that are not both
  // dictionaries are compared whole.
  if (a.isDictionary() && b.isDictionary()) {
    return a["_photo_wall_message"].description() == b["_photo_wall_message"].description();
  }
  return a == b;
}

// Returns picArray_.count() when the entry is not found. tileButton and markOf answer that value
// with null, so callers may pass it straight on.
std::size_t PicManageController::indexInPicArray(const base::Value& entry) const {
  for (std::size_t i = 0; i < picArray_.count(); ++i) {
    if (sameEntry(picArray_[i], entry)) return i;
  }
  return picArray_.count();
}

void PicManageController::requestPhotoWallInfo() {
  const base::Value rows = sendMessageSync(kTaskMsgReadPhotoWall, base::Value(student_->user_id));
  // A missing read (no owner id) keeps what is shown; a read of no rows is an empty album.
  if (!rows.isArray()) return;
  base::Value shown = base::Value::array();
  for (std::size_t i = 0; i < rows.count(); ++i) {
    // Rows with a status other than 0 are left out and the rest close up: statuses 0, 2, 0 leave
    // two photos, at indices 0 and 1.
    if (rows[i]["_photo_wall_status"].intValue() == 0) shown.append(rows[i]);
  }
  picArray_ = shown;
  // Photos that left the album (deleted, or waiting for their delete) leave the selection.
  base::Value kept = base::Value::array();
  for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
    const std::size_t at = indexInPicArray(selectPicArray_[i]);
    // The freshly read row replaces the older copy in the selection, so a delete sends the data of
    // the latest read.
    if (at < picArray_.count()) kept.append(picArray_[at]);
  }
  selectPicArray_ = kept;
}

void PicManageController::updatePicGroupData() {
  // A change message can come before the scroll view exists; viewDidLoad builds the grid later in
  // any case.
  if (!picScrollView_) return;
  // Loops over a copy of the list, because removing a view changes the original while it is being
  // walked.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(picScrollView_->subviews())) sub->removeFromSuperview();
  addTile_.reset();
  std::weak_ptr<PicManageController> weak = std::static_pointer_cast<PicManageController>(shared_from_this());
  const std::size_t entries = picArray_.count();
  for (std::size_t i = 0; i < entries; ++i) {
    auto tile = ui::ImageView::create(tileFrame(i));
    tile->setImage(gfx::Image::named("space_setting_pic_wall_bg"));
    tile->setUserInteractionEnabled(true);
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(2, 2, 89, 89));
    // The tag is how the other methods get from a view back to its photo. clickToDetailView,
    // tileButton, markOf and viewTapped all reckon with kTileTag plus index, so change them
    // together.
    button->setTag(kTileTag + static_cast<int>(i));
    button->layer().setCornerRadius(2);
    button->setBackgroundColor(gfx::Color::white());
    button->setAutoresizingMask(ui::kAutoresizingFlexibleBottomMargin);
    button->addTarget(weak, [weak](ui::Control& c) {
      // The handler is attached to buttons made here, so the sender can be cast without a check.
      if (auto self = weak.lock()) self->clickToDetailView(static_cast<ui::Button&>(c));
    }, ui::kControlEventTouchUpInside);
    configCell(*button, i);
    if (button->imageView()) button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
    tile->addSubview(button);
    picScrollView_->addSubview(tile);
  }
  std::size_t tiles = entries;
  if (canEdit_) {
    // The add tile takes the slot after the last photo and has no photo tag, so it never stands
    // for an entry of picArray_.
    addTile_ = ui::Button::create(ui::ButtonType::Custom, tileFrame(entries));
    addTile_->setTitle("添加照片", ui::kControlStateNormal);
    addTile_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    addTile_->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
    addTile_->setTitleEdgeInsets(gfx::EdgeInsets(68, 0, 22, 0));
    addTile_->setBackgroundImage(gfx::Image::named("space_setting_pic_wall_add_new"), ui::kControlStateNormal);
    addTile_->setBackgroundColor(gfx::Color::clear());
    addTile_->setAutoresizingMask(ui::kAutoresizingFlexibleBottomMargin);
    addTile_->addTarget(weak, [weak](ui::Control&) { if (auto self = weak.lock()) self->clickToAddNewPic(); },
                        ui::kControlEventTouchUpInside);
    picScrollView_->addSubview(addTile_);
    ++tiles;
  }
  // The add tile counts towards the height: 6 photos plus that tile are 7, and 7 / 3 rounded up
  // gives 3 rows. The cast to double matters, as an integer division would drop the last, partly
  // filled row.
  picScrollView_->setContentSize(gfx::Size(picScrollView_->bounds().width(),
                                           std::ceil(static_cast<double>(tiles) / 3.0) * kTilePitch));
  // A rebuild keeps the selection; its marks come back with it.
  if (isEditing_) {
    for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
      if (auto* button = tileButton(indexInPicArray(selectPicArray_[i]))) laySelectionMark(*button);
    }
  }
}

void PicManageController::configCell(ui::Button& button, std::size_t index) {
  // Thumbnail paths are joined to the download base as they stand.
  const std::string url =
      base::Settings::getString("download_host") + picArray_[index]["_photo_wall_sub_uri"].stringValue();
  ButtonImageLoader::setImageWithURL(button, url);
}

ui::Button* PicManageController::tileButton(std::size_t index) const {
  // The range check also catches the count() that indexInPicArray returns for an unknown entry.
  if (!picScrollView_ || index >= picArray_.count()) return nullptr;
  return dynamic_cast<ui::Button*>(picScrollView_->viewWithTag(kTileTag + static_cast<int>(index)));
}

ui::View* PicManageController::markOf(std::size_t index) const {
  ui::Button* button = tileButton(index);
  // The mark is a subview of its photo's button, so the search starts there. Photo 2 has the tag
  // kTileTag + 2, and its mark that tag plus kMarkTagOffset.
  return button ? button->viewWithTag(kTileTag + static_cast<int>(index) + kMarkTagOffset) : nullptr;
}

// An entry that is not a dictionary has no status to judge by and counts as shown; an empty album
// gives false.
bool PicManageController::hasShownEntry() const {
  for (std::size_t i = 0; i < picArray_.count(); ++i) {
    const base::Value status = picArray_[i]["_photo_wall_status"];
    if (!picArray_[i].isDictionary() || status.intValue() == 0) return true;
  }
  return false;
}

// ---- browsing and marking --------------------------------------------------------------------

void PicManageController::clickToDetailView(ui::Button& button) {
  const int tag = button.tag() - kTileTag;
  // A tag that no longer fits the current rows is ignored instead of being used as an index.
  if (tag < 0 || static_cast<std::size_t>(tag) >= picArray_.count()) return;
  const std::size_t index = static_cast<std::size_t>(tag);
  if (!isEditing_) {
    browsePhotoFromIndex(index);
    return;
  }
  const base::Value entry = picArray_[index];
  for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
    if (sameEntry(selectPicArray_[i], entry)) {
      removeFromSelection(entry);
      return;
    }
  }
  laySelectionMark(button);
  selectPicArray_.append(entry);
}

void PicManageController::laySelectionMark(ui::Button& button) {
  const int markTag = button.tag() + kMarkTagOffset;
  // Both a tap and a rebuild in edit mode come through here; a mark that is already there is kept,
  // so a tile does not get two.
  if (button.viewWithTag(markTag)) return;
  // The mark covers the photo it marks, not the tile's frame around it.
  auto mark = ui::ImageView::create(button.bounds());
  mark->setImage(gfx::Image::named("space_setting_pic_delete"));
  // The mark lies over the whole button and takes the taps itself, so tapping a marked photo leads
  // to viewTapped.
  mark->setUserInteractionEnabled(true);
  mark->setTag(markTag);
  std::weak_ptr<PicManageController> weak = std::static_pointer_cast<PicManageController>(shared_from_this());
  mark->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& tap) {
        auto self = weak.lock();
        if (self && tap.view()) self->viewTapped(*tap.view());
      },
      weak));
  button.addSubview(mark);
}

void PicManageController::viewTapped(ui::View& mark) {
  // Undoes the sum made in laySelectionMark, where the button's tag already includes kTileTag.
  const int index = mark.tag() - kTileTag - kMarkTagOffset;
  if (index < 0 || static_cast<std::size_t>(index) >= picArray_.count()) return;
  // The entry is fetched before the mark is taken down, because the mark may not outlive its
  // removal.
  const base::Value entry = picArray_[static_cast<std::size_t>(index)];
  mark.removeFromSuperview();
  removeFromSelection(entry);
}

// Builds a new array without the entry, so repeated copies of it go as well; an entry that was not
// selected changes nothing.
void PicManageController::removeFromSelection(const base::Value& entry) {
  base::Value kept = base::Value::array();
  for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
    if (!sameEntry(selectPicArray_[i], entry)) kept.append(selectPicArray_[i]);
  }
  selectPicArray_ = kept;
}

void PicManageController::browsePhotoFromIndex(std::size_t index) {
  if (index >= picArray_.count() || !hasShownEntry()) return;
  auto browser = base::make<PhotoCommentViewController>();
  // The index is the position in picArray_, and the posts are made from that same array; the pager
  // clamps an index past the end.
  browser->initWithImageArray(AlbumPhotoPosts::postsOfRows(picArray_, *student_), index);
  pushViewController(browser, true);
}

// ---- edit mode -------------------------------------------------------------------------------

void PicManageController::editMyPics() {
  // The button has two roles: the first tap enters edit mode, and a tap while editing sends the
  // deletes. Sending does not end edit mode; backToSetting does.
  if (isEditing_) {
    commitDelete();
    return;
  }
  isEditing_ = true;
  if (editBtn_) editBtn_->setTitle(kPicManageDeleteTitle, ui::kControlStateNormal);
  // The back button becomes the cancel button; backToSetting puts its image, title and frame back.
  if (backBtn_) {
    backBtn_->setTitle(kPicManageCancelTitle, ui::kControlStateNormal);
    backBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
    backBtn_->setFrame(kPicManageCancelFrame);
    backBtn_->setBackgroundImage(gfx::Image::named(kPicManageLabelButton), ui::kControlStateNormal);
  }
}

void PicManageController::commitDelete() {
  if (selectPicArray_.count() == 0) {
    picManageToast(kNothingMarkedText);
    return;
  }
  for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
    // One message goes out per photo. Nothing leaves the grid or the selection here; that happens
    // when the wall is read again and the rows are gone or no longer have status 0.
    sendMessage(kTaskMsgDeletePhoto, selectPicArray_[i]["_photo_wall_message"]);
  }
}

void PicManageController::backToSetting() {
  // Outside edit mode the button leaves the screen; in edit mode it cancels the editing and stays.
  if (!isEditing_) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    return;
  }
  if (backBtn_) {
    backBtn_->setBackgroundImage(gfx::Image::named(kPicManageBackImage), ui::kControlStateNormal);
    backBtn_->setTitle("", ui::kControlStateNormal);
    backBtn_->setFrame(kPicManageBackFrame);
  }
  isEditing_ = false;
  if (editBtn_) editBtn_->setTitle(kPicManageEditTitle, ui::kControlStateNormal);
  // The marks come down before the selection is emptied, because the selection is what tells which
  // tiles carry one.
  for (std::size_t i = 0; i < selectPicArray_.count(); ++i) {
    const std::size_t index = indexInPicArray(selectPicArray_[i]);
    if (auto* mark = dynamic_cast<ui::ImageView*>(markOf(index))) mark->removeFromSuperview();
  }
  selectPicArray_ = base::Value::array();
}

// ---- adding ----------------------------------------------------------------------------------

void PicManageController::clickToAddNewPic() {
  if (isEditing_) {
    picManageToast(kAddWhileEditingText);
    return;
  }
  std::weak_ptr<PicManageController> weak = std::static_pointer_cast<PicManageController>(shared_from_this());
  // The menu is sized to the key window when there is one, otherwise to this controller's view.
  auto window = ui::Application::sharedApplication().keyWindow();
  MenuAlertView::showChoices(window ? window->bounds() : view()->bounds(), kMenuTitle, {kLibraryRow, kCameraRow},
                             [weak](int row) { if (auto self = weak.lock()) self->openPickerForMenuRow(row); });
}

void PicManageController::openPickerForMenuRow(int row) {
  // The rows follow the order given to the menu: 0 is the library and 1 the camera. Other values
  // open nothing.
  if (row != 0 && row != 1) return;
  auto picker = DLCImagePickerController::create(row == 0 ? "localPic" : "image");
  picker->setDelegate(std::static_pointer_cast<PicManageController>(shared_from_this()));
  picker->setWhRatio(cropPhotoRatio_);
  picker->showFromController(*this);
}

void PicManageController::passSyncFile(const std::string& path, int type, float duration) {
  (void)duration;
  // The duration is dropped; path and type go on unchanged.
  sendPhotoWithFilePath(path, type);
}

void PicManageController::sendPhotoWithFilePath(const std::string& path, int type) {
  TLOG_DEBUG("album photo to upload: %@", path);
  auto post = AlbumPhotoPosts::uploadPost(path, type);
  // The grid is not touched here. The photo can appear once kTaskMsgPhotoWallChanged has the wall
  // read again.
  sendMessage(kTaskMsgUploadPhoto, base::Value(std::static_pointer_cast<base::Object>(post)));
}

// ---- results ---------------------------------------------------------------------------------

bool PicManageController::handleMessage(int type, int result, base::Value arg) {
  (void)arg;
  switch (type) {
    case kTaskMsgPhotoWallChanged:
      if (result == 0) {
        // The read must come before the rebuild, since the tiles are made from picArray_. A failed
        // result leaves the grid as it is.
        requestPhotoWallInfo();
        updatePicGroupData();
      }
      break;
    // The server's answers: a table change alone (700374) may still be the pending row.
    case kTaskMsgUploadPhoto:
      // The answer is only reported to the user; the grid follows the change message above.
      picManageToast(result == 0 ? kSuccessText : kUploadFailedText);
      break;
    case kTaskMsgDeletePhoto:
      picManageToast(result == 0 ? kSuccessText : kDeleteFailedText);
      break;
    default:
      break;
  }
  // The result is false for handled messages too.
  return false;
}
