/*
 * Builds a screen made of an optional head, a non-scrolling table and two buttons in the table's
 * footer. The steps in viewDidLoad depend on each other: the head decides where the table starts,
 * and the footer takes its width from the finished table. The table then asks this object for its
 * rows, one for each entry of myChannelArr_, so an empty list leaves just the footer visible. Each
 * button calls back into the controller, which pushes a newly made screen.
 */
#include "UI/Theater/Controllers/MyChannelController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Theater/Controllers/CreateMyChannelController.h"
#include "UI/Theater/Controllers/CreateScheduleController.h"

BASE_REGISTER_CLASS(MyChannelController, ClearContainerController)

namespace {

constexpr const char* kMyChannelRowIdentifier = "MyTheaterMenuCell";

// The y is relative to the footer. The button keeps 20 points free on either side, so a width of
// 320 gives a button 280 wide. The caller attaches the action.
std::shared_ptr<ui::Button> myChannelFootButton(double y, double width, const char* title) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(20, y, width - 40, 35));
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::fontWithName("Arial", 16));
  button->setBackgroundImage(gfx::Image::named("find_friend_search"), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named("find_friend_search_focus"), ui::kControlStateHighlighted);
  // Exclusive touch keeps both buttons from being pressed together, which could push two screens
  // at once.
  button->setExclusiveTouch(true);
  return button;
}

}  // namespace

MyChannelController::MyChannelController() = default;
MyChannelController::~MyChannelController() = default;

void MyChannelController::setUpTabrinContainer() {
  ClearContainerController::setUpTabrinContainer();
  contentView()->setShowUpLink(false);
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MyChannelController::viewDidLoad() {
  ClearContainerController::viewDidLoad();
  // This has to run before the table is made, since blankView_ being set or null determines the
  // table's top edge below.
  if (myChannelArr_.empty()) createHeadView();
  const gfx::Rect area = contentView()->contentArea();
  auto holder = ui::View::create(area);
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(true);
  contentView()->addSubview(holder);
  // With the 120 point head and an area 416 high, the table starts at 120 and is 296 high; without
  // a head it fills the area.
  const double top = blankView_ ? blankView_->frame().height() : 0;
  auto me = std::static_pointer_cast<MyChannelController>(shared_from_this());
  myChannelTable_ = ui::TableView::create(gfx::Rect(0, top, area.width(), area.height() - top), ui::TableViewStyle::Plain);
  // Both links are weak because the controller itself holds the table.
  myChannelTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  myChannelTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  myChannelTable_->setBackgroundColor(gfx::Color::fromRGB255(240, 240, 240));
  myChannelTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // With scrolling off, whatever does not fit the frame is out of reach. Rows and footer take 100
  // points each, so a 296 point table holds one row and the footer, but not two rows.
  myChannelTable_->setScrollEnabled(false);
  // createFootView reads myChannelTable_, so it can be called only once the table has been
  // assigned.
  myChannelTable_->setTableFooterView(createFootView());
  holder->addSubview(myChannelTable_);
}

// The head goes straight into the controller's view, not into the holder that carries the table.
// The box is inset by 20 on all sides: 120 - 40 = 80 high.
void MyChannelController::createHeadView() {
  const double w = view()->bounds().width();
  blankView_ = ui::View::create(gfx::Rect(0, 44, w, 120));
  blankView_->setBackgroundColor(gfx::Color::fromRGB255(254, 249, 234, 0.9));
  auto box = ui::ImageView::create(gfx::Rect(20, 20, w - 40, 80));
  box->setBackgroundColor(gfx::Color::purple());
  box->setUserInteractionEnabled(false);
  blankView_->addSubview(box);
  view()->addSubview(blankView_);
}

// The buttons occupy 20 to 55 and 60 to 95 of the 100 point footer, leaving 5 points between them
// and 5 below. A taller button or a third one needs a taller footer.
std::shared_ptr<ui::View> MyChannelController::createFootView() {
  const double w = myChannelTable_->bounds().width();
  auto foot = ui::View::create(gfx::Rect(0, 0, w, 100));
  foot->setBackgroundColor(gfx::Color::clear());
  createButton_ = myChannelFootButton(20, w, kCreateTitle);
  scheduleButton_ = myChannelFootButton(60, w, kScheduleTitle);
  // The controller keeps both buttons as members, so their handlers capture it weakly; a strong
  // capture would keep it alive through its own buttons.
  std::weak_ptr<MyChannelController> weak = std::static_pointer_cast<MyChannelController>(shared_from_this());
  createButton_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->actionToCreateMyChannel();
      },
      ui::kControlEventTouchUpInside);
  scheduleButton_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->actionCreateSchedule();
      },
      ui::kControlEventTouchUpInside);
  foot->addSubview(createButton_);
  foot->addSubview(scheduleButton_);
  return foot;
}

void MyChannelController::actionToCreateMyChannel() { pushViewController(base::make<CreateMyChannelController>(), true); }

void MyChannelController::actionCreateSchedule() { pushViewController(base::make<CreateScheduleController>(), true); }

std::size_t MyChannelController::numberOfRowsInSection(ui::TableView&, std::size_t) { return myChannelArr_.size(); }

double MyChannelController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 100; }

std::shared_ptr<ui::TableViewCell> MyChannelController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath&) {
  // The same identifier serves for the lookup and for the new cell, otherwise nothing would ever
  // be reused. Styling is done once at creation, and a reused cell keeps it. No row data is put
  // into the cell, so all rows look alike.
  auto cell = tableView.dequeueReusableCellWithIdentifier(kMyChannelRowIdentifier);
  if (!cell) {
    cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kMyChannelRowIdentifier);
    cell->setBackgroundColor(gfx::Color::clear());
    auto selected = ui::ImageView::create();
    selected->setImage(gfx::Image::named("setting_cell_bg"));
    cell->setSelectedBackgroundView(selected);
  }
  return cell;
}

// Selecting a row opens nothing; the highlight just fades out again.
void MyChannelController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
