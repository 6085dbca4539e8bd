/*
 * Lists cover pictures on a dark page and turns one tap into a local file path for the delegate.
 * viewDidLoad fills imgArr_ with the built-in names plus a last entry for an own photo, and the
 * table callbacks read that list. A built-in cover goes straight to choose; the last row opens the
 * photo picker, whose result arrives in passSyncFile and ends in choose too.
 */
#include "UI/MyGroup/Controllers/GroupSelectWallPageController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/MyGroup/Controllers/GroupPictureFiles.h"

BASE_REGISTER_CLASS(GroupSelectWallPageController, BaseViewController)

namespace {

// The system's dark text colour, the page and the rows behind the pictures.
gfx::Color wallPageDark() { return gfx::Color::black(); }

}  // namespace

GroupSelectWallPageController::GroupSelectWallPageController() = default;
GroupSelectWallPageController::~GroupSelectWallPageController() = default;

// The delegate is held weakly, so the opener must be kept alive elsewhere. Without a delegate
// object an earlier setDelegate stays in force; an object of another class casts to null and
// clears it.
void GroupSelectWallPageController::initWithJS(const base::Value& argument) {
  if (argument["delegate"].isObject()) {
    setDelegate(std::dynamic_pointer_cast<GroupSelectWallPageControllerDelegate>(argument["delegate"].object()));
  }
}

void GroupSelectWallPageController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(wallPageDark());
  imgArr_ = GroupPictureFiles::bundledCoverNames();
  // This entry has to stay last, because didSelectRowAtIndexPath knows it by its place and not by
  // its name.
  imgArr_.emplace_back(kOwnPhotoRow);

  // The view lies under the status bar.
  const double t = gfx::Screen::statusBarHeight();
  const gfx::Rect bounds = view()->bounds();
  title_ = ui::ImageView::create(gfx::Image::named("my_group_select_wall_page"));
  title_->setFrame(gfx::Rect(0, 10 + t, 350, 25));
  view()->addSubview(title_);

  // The controller owns the button and the table, so both refer back to it weakly; strong
  // references would form a cycle.
  auto self = std::static_pointer_cast<GroupSelectWallPageController>(shared_from_this());
  std::weak_ptr<GroupSelectWallPageController> weak = self;
  backBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(240, 8 + t, 60, 20));
  backBtn_->setImage(gfx::Image::named("my_group_selectcover_back"), ui::kControlStateNormal);
  backBtn_->setImage(gfx::Image::named("my_group_selectcover_back_highlight"), ui::kControlStateHighlighted);
  backBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->back();
  }, ui::kControlEventTouchUpInside);
  view()->addSubview(backBtn_);

  tbView_ = ui::TableView::create(gfx::Rect(0, 40 + t, bounds.width(), bounds.height() - 40 + t));
  tbView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tbView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tbView_->setBackgroundColor(gfx::Color::clear());
  tbView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tbView_);
}

void GroupSelectWallPageController::back() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::size_t GroupSelectWallPageController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return imgArr_.size();
}

double GroupSelectWallPageController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> GroupSelectWallPageController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setBackgroundColor(wallPageDark());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // In a row of 100 the picture covers 2 to 91, which leaves a dark band of 11 between two
  // pictures.
  auto picture = ui::ImageView::create(gfx::Rect(0, 2, tableView.bounds().width(), 89));
  // A cover is cut to the row's band, as a group's head cuts it, never squeezed.
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  if (indexPath.row < imgArr_.size()) picture->setImage(gfx::Image::named(imgArr_[indexPath.row]));
  cell->contentView().addSubview(picture);
  return cell;
}

void GroupSelectWallPageController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= imgArr_.size()) return;
  // Adding to the row avoids subtracting from an unsigned size. With three covers there are four
  // entries: rows 0 to 2 are covers, and row 3 gives 3 + 1 == 4, the picker.
  if (indexPath.row + 1 == imgArr_.size()) {
    auto picker = DLCImagePickerController::create("image");
    auto self = std::static_pointer_cast<GroupSelectWallPageController>(shared_from_this());
    picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self));
    picker->setWhRatio(7.0f / 3.0f);
    picker->setTargetImgSize(gfx::Size(285, 120));
    picker->setMaxScale(1.0f);
    picker->setMinScale(0.5f);
    if (!picker->showFromController(*this)) TLOG_INFO("group cover: no picture source");
    return;
  }
  choose(GroupPictureFiles::bundledCoverPath(imgArr_[indexPath.row]));
}

void GroupSelectWallPageController::passSyncFile(const std::string& path, int, float) {
  // Only this run's picker hands a path here: the opener may attach it (GroupPictureFiles).
  GroupPictureFiles::notePicked(path);
  // The path is noted before this call because choose runs the delegate at once.
  choose(path);
}

// The delegate must be ready for nullopt, which is passed on unchanged. If the delegate is gone
// the choice is dropped, yet the screen still closes.
void GroupSelectWallPageController::choose(const std::optional<std::string>& path) {
  if (auto delegate = delegate_.lock()) delegate->reFreshWallPageData(path);
  back();
}
