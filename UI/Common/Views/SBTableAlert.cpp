/*
 * Shows a table inside an alert and passes the events of both on to one delegate and one data
 * source, with this object as the sender. It makes itself the alert's delegate and the table's
 * delegate and data source in didInit. show() reloads the table and opens the alert; the alert's
 * will-present event then fits alert and table to the rows, and its did-dismiss event ends the
 * showing. In between the object holds a reference to itself, so the caller need not keep one.
 */
#include "UI/Common/Views/SBTableAlert.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/SBTableViewSectionHeaderView.h"
#include "UI/Common/Views/SBTableViewTopShadowView.h"

BASE_REGISTER_CLASS(SBTableAlert, base::Object)

namespace {

// Room the table leaves below it for the buttons and the bottom margin.
constexpr double kBelowTable = 65;

// Grows the alert by `delta` about its centre, on whole points; its buttons move down with it.
void increaseHeightBy(TSAlertView& alert, double delta) {
  const gfx::Point centre = alert.center();
  gfx::Rect frame = alert.frame();
  frame.size.height += delta;
  alert.setFrame(frame);
  // Setting the height alone would grow the alert downwards; restoring the centre spreads the
  // growth over both sides. A box at y 100, 150 high, that grows by 101 lands at y 49.5, and the
  // next line brings it back to whole points.
  alert.setCenter(centre);
  alert.setFrame(alert.frame().integral());
  for (const auto& sub : alert.subviews()) {
    // Only controls are shifted. The table and its shade get their frames from layout()
    // afterwards.
    if (dynamic_cast<ui::Control*>(sub.get())) {
      gfx::Rect f = sub->frame();
      f.origin.y += delta;
      sub->setFrame(f);
    }
  }
}

}  // namespace

SBTableAlert::SBTableAlert() = default;

SBTableAlert::SBTableAlert(std::string title, std::string cancelButtonTitle, std::string message)
    : title_(std::move(title)),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      message_(std::move(message)) {}

SBTableAlert::~SBTableAlert() = default;

std::shared_ptr<SBTableAlert> SBTableAlert::create(const std::string& title,
                                                   const std::string& cancelButtonTitle,
                                                   const std::string& message) {
  return base::make<SBTableAlert>(title, cancelButtonTitle, message);
}

std::shared_ptr<SBTableAlert> SBTableAlert::self() {
  // shared_from_this needs an owning shared_ptr, which does not exist yet inside a constructor.
  // That is why the wiring is done in didInit.
  return std::static_pointer_cast<SBTableAlert>(shared_from_this());
}

void SBTableAlert::didInit() {
  auto me = self();
  // This pointer shares the object's reference count but points at its delegate interface; the two
  // table pointers below are made the same way.
  alertView_ = TSAlertView::create(title_, message_, std::shared_ptr<TSAlertViewDelegate>(me, this),
                                   cancelButtonTitle_, {});
  maximumVisibleRows_ = kDefaultMaximumVisibleRows;
  rowHeight_ = kDefaultRowHeight;

  tableView_ = SBTableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
  tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(me, this));
  tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(me, this));
  tableView_->setBackgroundColor(gfx::Color::white());
  tableView_->setRowHeight(kDefaultRowHeight);
  tableView_->setSeparatorColor(gfx::Color::lightGray());
  tableView_->layer().setCornerRadius(5);
  alertView_->setCustomSubview(tableView_);

  shadow_ = SBTableViewTopShadowView::create(gfx::Rect());
  shadow_->setBackgroundColor(gfx::Color::clear());
  shadow_->setHidden(true);
  shadow_->layer().setCornerRadius(5);
  shadow_->setClipsToBounds(true);
  alertView_->addSubview(shadow_);
  // The shade has to lie over the table's first rows, so it goes in front.
  alertView_->bringSubviewToFront(shadow_.get());
}

void SBTableAlert::show() {
  // The layout reads row counts and the content height from the table, so they must be fresh
  // before the alert opens.
  tableView_->reloadData();
  // Taken before the alert is shown, so the object stays alive through every event of the showing
  // even if the caller drops it at once.
  selfHold_ = self();
  alertView_->show();
  if (!alertView_->overlayWindow()) selfHold_.reset();  // not shown: nothing will dismiss it
}

// Switches separators, table style and top shade together. A value that is neither of the two
// styles is stored but leaves the look as it was.
void SBTableAlert::setStyle(int style) {
  if (style == kStyleShaded) {
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setAlertStyle(SBTableView::kAlertStyleShaded);
    shadow_->setHidden(false);
  } else if (style == kStylePlain) {
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setAlertStyle(SBTableView::kAlertStylePlain);
    shadow_->setHidden(true);
  }
  style_ = style;
}

std::shared_ptr<ui::TableViewDelegate> SBTableAlert::tableViewDelegate() const {
  return tableView_->tableDelegate();
}

void SBTableAlert::setTableViewDelegate(std::weak_ptr<ui::TableViewDelegate> delegate) {
  tableView_->setDelegate(std::move(delegate));
}

std::shared_ptr<ui::TableViewDataSource> SBTableAlert::tableViewDataSource() const {
  return tableView_->dataSource();
}

void SBTableAlert::setTableViewDataSource(std::weak_ptr<ui::TableViewDataSource> dataSource) {
  tableView_->setDataSource(std::move(dataSource));
}

std::shared_ptr<TSAlertViewDelegate> SBTableAlert::alertViewDelegate() const {
  return alertView_->delegate();
}

void SBTableAlert::setAlertViewDelegate(std::weak_ptr<TSAlertViewDelegate> delegate) {
  alertView_->setDelegate(std::move(delegate));
}

// Adds up the row heights, picks a height for the table, grows the alert by the difference from
// the last showing and then places table and shade in it. Ten rows of 40 with a limit of 4 give
// 400 / 10 * 4 = 160, so an alert 150 high becomes 310 and the table starts at y 310 - 160 - 65 =
// 85.
void SBTableAlert::layout() {
  double total = 0;
  std::size_t rows = 0;
  // Heights come from whichever delegate the table has now, which setTableViewDelegate may have
  // replaced.
  auto heights = tableView_->tableDelegate();
  for (std::size_t section = 0; section < tableView_->numberOfSections(); ++section) {
    for (std::size_t row = 0; row < tableView_->numberOfRowsInSection(section); ++row) {
      double h = heights ? heights->heightForRowAtIndexPath(*tableView_, ui::IndexPath(section, row))
                         : -1;
      // A negative height means that the delegate has no answer, so the table's own row height
      // counts.
      total += h < 0 ? tableView_->rowHeight() : h;
      ++rows;
    }
  }
  // Shown again, the alert was fitted around the table of the last showing: take that out, so
  // the alert grows by the table once, not once per showing.
  const double previous = tableView_->frame().height();
  // On a second showing the example has 310 - 160 = 150 again, and with unchanged rows the alert
  // grows by 0. On the first showing the table's height is still 0.
  const double alertHeight = alertView_->frame().height() - previous;
  const gfx::Rect screen = gfx::Screen::bounds();
  double tableHeight = 0;
  if (total > screen.height()) {
    // The phone stays upright, so the screen's height is the one that counts.
    tableHeight = screen.height() - alertHeight - kBelowTable;
  } else if (maximumVisibleRows_ == -1 || maximumVisibleRows_ >= static_cast<int>(rows)) {
    // No limit (-1), or a limit that covers all rows: the content height is used, which takes in
    // section headers that the sum above leaves out. An empty table with a limit of 0 or more also
    // ends here, which keeps the division below from dividing by zero.
    tableHeight = tableView_->contentSize().height;
  } else {
    // The limit is turned into points by the average row height, so uneven rows may be cut:
    // heights of 30, 30 and 60 with a limit of 2 give 120 / 3 * 2 = 80.
    tableHeight = total / static_cast<double>(rows) * maximumVisibleRows_;
  }
  increaseHeightBy(*alertView_, tableHeight - previous);
  const gfx::Rect alert = alertView_->frame();
  // Measured up from the alert's new bottom edge, so the alert must have been resized first. The
  // table keeps 12 points free on each side.
  tableView_->setFrame(gfx::Rect(12, alert.height() - tableHeight - kBelowTable, alert.width() - 24,
                                 tableHeight));
  const gfx::Rect table = tableView_->frame();
  shadow_->setFrame(gfx::Rect(table.minX(), table.minY(), table.width(),
                              SBTableViewTopShadowView::kShadeHeight));
}

// ---- Table events --------------------------------------------------------------------------

std::size_t SBTableAlert::numberOfSectionsInTableView(ui::TableView& tableView) {
  (void)tableView;
  auto source = dataSource();
  // Without a data source the table has one section, and the method below gives it no rows, so it
  // is simply empty.
  return source ? source->numberOfSectionsInTableAlert(*this) : 1;
}

std::size_t SBTableAlert::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  auto source = dataSource();
  return source ? source->numberOfRowsInSection(*this, section) : 0;
}

std::shared_ptr<ui::TableViewCell> SBTableAlert::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
  (void)tableView;
  auto source = dataSource();
  return source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr;
}

double SBTableAlert::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  if (auto d = delegate()) {
    const double h = d->heightForRowAtIndexPath(*this, indexPath);
    // The delegate's answer wins when it is 0 or more; a negative one falls back to the common row
    // height.
    if (h >= 0) return h;
  }
  return rowHeight_;
}

// The header's view and its height both go by this title, so a section with an empty title gets
// neither a view nor any room.
std::string SBTableAlert::titleForSection(std::size_t section) {
  auto source = dataSource();
  return source ? source->titleForHeaderInSection(*this, section) : std::string();
}

std::shared_ptr<ui::View> SBTableAlert::viewForHeaderInSection(ui::TableView& tableView,
                                                               std::size_t section) {
  (void)tableView;
  const std::string title = titleForSection(section);
  if (title.empty()) return nullptr;
  return SBTableViewSectionHeaderView::create(title);
}

double SBTableAlert::heightForHeaderInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  return titleForSection(section).empty() ? 0 : kSectionHeaderHeight;
}

void SBTableAlert::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  // Dismissing may drop the object's hold on itself, so this local one keeps it alive until the
  // delegate has been told.
  auto hold = self();
  // A single-choice alert closes on the first tap, with -1 because no button was pressed. Other
  // types stay open and only report the row.
  if (type_ == kTypeSingleSelect) alertView_->dismissWithClickedButtonIndex(-1, true);
  if (auto d = delegate()) d->didSelectRowAtIndexPath(*this, indexPath);
}

// ---- Alert events --------------------------------------------------------------------------

void SBTableAlert::alertViewCancel(TSAlertView& alertView) {
  (void)alertView;
  if (auto d = delegate()) d->tableAlertCancel(*this);
}

void SBTableAlert::clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) {
  (void)alertView;
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, buttonIndex);
}

void SBTableAlert::willPresentAlertView(TSAlertView& alertView) {
  (void)alertView;
  // Fits the alert once per showing, and before the delegate is told, so the delegate already sees
  // the final frames. The flag is cleared when the alert has been dismissed.
  if (!presented_) layout();
  presented_ = true;
  if (auto d = delegate()) d->willPresentTableAlert(*this);
}

void SBTableAlert::didPresentAlertView(TSAlertView& alertView) {
  (void)alertView;
  if (auto d = delegate()) d->didPresentTableAlert(*this);
}

void SBTableAlert::willDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) {
  (void)alertView;
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, buttonIndex);
}

void SBTableAlert::didDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) {
  (void)alertView;
  // The hold moves into a local variable, so the object outlives the delegate call and can go when
  // this method returns. Since the member is empty and the flag cleared by then, a delegate may
  // call show() again from here: the new hold stays and the new showing gets its own layout.
  auto hold = std::move(selfHold_);
  presented_ = false;
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, buttonIndex);
}
