/*
 * Lists the music library's items in a table and reports the tapped one, or a cancel, to a weakly
 * held delegate. viewDidLoad builds the views and then asks the library; the answer arrives in
 * showItems, which fills the items_ that the table methods read. Picking and cancelling only
 * notify the delegate; neither closes the page here.
 */
#include "UI/Space/Controllers/MusicPickerController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

BASE_REGISTER_CLASS(MusicPickerController, ui::ViewController)

MusicPickerController::MusicPickerController() = default;
MusicPickerController::~MusicPickerController() = default;

// Fractions are cut off and minutes are not split into hours: 245.9 gives "4:05" and 3700 gives
// "61:40". Zero, negative, infinite and NaN lengths all give "0:00".
std::string MusicPickerController::durationText(double seconds) {
  const long total = std::isfinite(seconds) && seconds > 0 ? std::lround(std::floor(seconds)) : 0;
  return base::format("%ld:%02ld", total / 60, total % 60);
}

void MusicPickerController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  ui::View& page = *view();
  // Must come before bounds is read: the subviews are sized from it, and an empty page would give
  // the title a width of -160.
  if (page.bounds().isEmpty()) page.setFrame(gfx::Screen::bounds());
  const gfx::Rect bounds = page.bounds();
  page.setBackgroundColor(gfx::Color::white());

  auto bar = ui::View::create(gfx::Rect(0, 0, bounds.width(), kBarHeight + 20));
  bar->setBackgroundColor(gfx::Color::fromRGB255(0xF2, 0xF2, 0xF2));
  page.addSubview(bar);
  titleLabel_ = ui::Label::create(gfx::Rect(80, 20, bounds.width() - 160, kBarHeight));
  titleLabel_->setText(kTitle);
  titleLabel_->setFont(gfx::Font::boldSystemFont(17));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  bar->addSubview(titleLabel_);
  cancelButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(bounds.width() - 70, 20, 70, kBarHeight));
  cancelButton_->setTitle(kCancelTitle, ui::kControlStateNormal);
  cancelButton_->setTitleColor(gfx::Color::fromRGB255(0x1A, 0x68, 0xD0), ui::kControlStateNormal);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  cancelButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<MusicPickerController>(weakSelf.lock())) self->cancel();
  }, ui::kControlEventTouchUpInside);
  bar->addSubview(cancelButton_);

  const double top = kBarHeight + 20;
  table_ = ui::TableView::create(gfx::Rect(0, top, bounds.width(), bounds.height() - top));
  table_->setRowHeight(kRowHeight);
  auto self = std::static_pointer_cast<MusicPickerController>(shared_from_this());
  table_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  page.addSubview(table_);

  // Starts hidden, because until the library answers an empty list does not mean there is no
  // music. It is added after the table so that it lies on top of it.
  emptyLabel_ = ui::Label::create(gfx::Rect(0, top + 40, bounds.width(), 30));
  emptyLabel_->setText(kEmptyText);
  emptyLabel_->setTextColor(gfx::Color::gray());
  emptyLabel_->setTextAlignment(gfx::TextAlignment::Center);
  emptyLabel_->setHidden(true);
  page.addSubview(emptyLabel_);

  // Asked for last, when table_ and emptyLabel_ exist, so even an immediate answer finds them. If
  // the page is gone by then, the weak pointer drops the answer.
  media::MusicLibrary::loadItems([weakSelf](std::vector<media::MusicLibrary::Item> items) {
    if (auto picker = std::static_pointer_cast<MusicPickerController>(weakSelf.lock()))
      picker->showItems(std::move(items));
  });
}

void MusicPickerController::showItems(std::vector<media::MusicLibrary::Item> items) {
  items_ = std::move(items);
  loaded_ = true;
  // Both view pointers are tested so that items can be taken in before the view is built.
  if (emptyLabel_) emptyLabel_->setHidden(!items_.empty());
  if (table_) table_->reloadData();
}

// An index beyond the list is ignored. The delegate takes a list, so the single pick is wrapped as
// one; with the delegate gone, nothing happens.
void MusicPickerController::pickItemAt(std::size_t index) {
  if (index >= items_.size()) return;
  if (auto delegate = delegate_.lock()) delegate->didPickMediaItems(*this, {items_[index]});
}

void MusicPickerController::cancel() {
  if (auto delegate = delegate_.lock()) delegate->mediaPickerDidCancel(*this);
}

// Calling view() loads the page if needed, and viewDidLoad is what creates table_; without that
// call an early caller would dereference a null pointer. cancelButton() relies on the same step.
ui::TableView& MusicPickerController::tableView() {
  (void)view();
  return *table_;
}

ui::Button& MusicPickerController::cancelButton() {
  (void)view();
  return *cancelButton_;
}

std::size_t MusicPickerController::numberOfRowsInSection(ui::TableView&, std::size_t) { return items_.size(); }

std::shared_ptr<ui::TableViewCell> MusicPickerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  static const std::string kCell = "MusicCell";
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, kCell);
  if (indexPath.row < items_.size()) {
    const auto& item = items_[indexPath.row];
    cell->textLabel()->setText(item.title);
    // The detail label is tested because it comes as a pointer that may be null; the title is set
    // either way.
    if (auto* detail = cell->detailTextLabel()) detail->setText(durationText(item.playbackDuration));
  }
  return cell;
}

void MusicPickerController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  pickItemAt(indexPath.row);
}
