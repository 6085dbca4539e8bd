/*
 * Turns one dig reply into the content of the result dialog and passes the user's choices back to
 * the page. initWithUserCreditMessage() sorts the record into datas_, isSpaceMessage_ and cid_,
 * and viewDidLoad() reads those three to decide which sections to stack, so the record has to be
 * set before the view loads. Posts are listed in a table for which this controller is data source
 * and delegate, while news goes into a block that reports taps here. Row taps, block taps and the
 * done button end in calls on the weakly held delegate, and nothing here closes the dialog itself.
 */
#include "UI/DigPost/Controllers/DigAlertViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinNumberView.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Models/UserCreditMessage.h"
#include "UI/DigPost/Views/AdditionalEntertainmentView.h"
#include "UI/DigPost/Views/AdditionalNewsView.h"
#include "UI/DigPost/Views/DigResultCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(DigAlertViewController, BaseViewController)

namespace {

constexpr double kDigResultHeaderHeight = 88;

// The dialog's header: a warm band saying the dig earned credits, with room for the number at
// (140, 20), and a line introducing what follows.
ui::Interface buildDigResultView() {
  auto header = ui::View::create(gfx::Rect(0, 0, DigAlertViewController::kWidth, kDigResultHeaderHeight));
  header->setBackgroundColor(gfx::Color::fromRGB255(255, 246, 226));
  // Right-aligned and ending at x 135, so the text stops 5 points short of the number that
  // viewDidLoad() places at x 140.
  auto earned = ui::Label::create(gfx::Rect(10, 32, 125, 24));
  earned->setFont(gfx::Font::boldSystemFont(17));
  earned->setTextColor(gfx::Color::fromRGB255(182, 78, 16));
  earned->setTextAlignment(gfx::TextAlignment::Right);
  earned->setBackgroundColor(gfx::Color::clear());
  earned->setText("挖帖获得积分");
  auto hint = ui::Label::create(gfx::Rect(10, 70, 280, 14));
  hint->setFont(gfx::Font::systemFont(11));
  hint->setTextColor(gfx::Color::gray());
  hint->setBackgroundColor(gfx::Color::clear());
  hint->setText("挖到的好内容推荐给你：");
  header->addSubview(earned);
  header->addSubview(hint);
  ui::Interface layout;
  // The header has to be the last top-level entry, because viewDidLoad() picks it up with
  // lastTopLevel().
  layout.topLevel.push_back(header);
  layout.outlets = {{"earnedLabel", earned}, {"hintLabel", hint}};
  return layout;
}

// Registers the builder under kHeaderLayout at start-up, so that the load in viewDidLoad() can
// find it by name.
BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface(DigAlertViewController::kHeaderLayout,
                                                                buildDigResultView));

}  // namespace

DigAlertViewController::DigAlertViewController() = default;
DigAlertViewController::~DigAlertViewController() = default;

// Posts take precedence: when the record has both posts and news, the news is ignored and cid_
// stays 0. The fields are reset before the null check, so a null message leaves a dialog with just
// the header and the button, and a second call does not add to the rows of the first.
void DigAlertViewController::initWithUserCreditMessage(std::shared_ptr<UserCreditMessage> message) {
  userCreditMessage_ = std::move(message);
  datas_.clear();
  isSpaceMessage_ = false;
  cid_ = 0;
  if (!userCreditMessage_) return;
  if (!userCreditMessage_->messages.empty()) {
    isSpaceMessage_ = true;
    for (const auto& post : userCreditMessage_->messages) datas_.push_back(post);
  } else {
    for (const auto& item : userCreditMessage_->news) datas_.push_back(item);
    // The last news item decides the category for the whole dialog. With items of categories 12
    // and 30 in that order, cid_ becomes 30 and the entertainment block is chosen.
    if (!userCreditMessage_->news.empty()) cid_ = base::Value(userCreditMessage_->news.back()->cid).intValue();
  }
}

// Builds the sections from top to bottom, since the stack receives them in the order they are
// added. The real height is known only at the end, once the button has its place.
void DigAlertViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The 340 points are a starting height, replaced by the measured one in the last step.
  stack_ = TabrinScrollableContainer::create(gfx::Rect(0, 0, kWidth, kStartHeight));
  view()->addSubview(stack_);

  // 1. The header with the credits earned.
  headerView_ = ui::InterfaceRegistry::load(kHeaderLayout).lastTopLevel();
  // Without a header there is nowhere to put the number, so both are left out and numberView()
  // stays null.
  if (headerView_) {
    stack_->addSubView(headerView_, gfx::EdgeInsets(), headerView_->frame().height());
    numberView_ = TabrinNumberView::create(
        static_cast<int>(userCreditMessage_ ? userCreditMessage_->now_credit : 0));
    // The number view keeps the size it was created with and just its origin moves.
    gfx::Rect frame = numberView_->frame();
    frame.origin = gfx::Point(kNumberX, kNumberY);
    numberView_->setFrame(frame);
    headerView_->addSubview(numberView_);
  }

  // 2. and 3. The recommendations.
  if (isSpaceMessage_) {
    // isSpaceMessage_ is set only for a record with at least one post, so the table has rows here.
    showSpaceMessages(*stack_);
  } else if (cid_ > 0) {
    // A cid_ above 0 can only come from a record with news, which is why the news sections below
    // use userCreditMessage_ without a null check. A category that reads as 0 or less shows no
    // recommendations, even if the record has news.
    showNewsType(*stack_);
    if (cid_ == kFirstEntertainmentCategory || cid_ == kLastEntertainmentCategory) {
      showEntertainmentNews(*stack_);
    } else {
      showNews(*stack_);
    }
  }

  // 5. "确定".
  doneButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(0, 0, kWidth - 80, kButtonHeight), kDoneTitle,
                                                           "common_btn_cyan");
  doneButton_->setTitleShadowColor(gfx::Color::black(), ui::kControlStateNormal);
  if (auto* title = doneButton_->titleLabel()) title->setShadowOffset(gfx::Size(0, -1));
  // The button is a member of this controller, so its handler holds a weak reference; a strong one
  // would form a cycle and keep both alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  doneButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    // The locked pointer keeps the controller alive while actionDone() runs, even if the delegate
    // lets go of the dialog during the call.
    if (auto self = std::static_pointer_cast<DigAlertViewController>(weakSelf.lock())) self->actionDone();
  }, ui::kControlEventTouchUpInside);
  // The side margins of 40 leave 300 - 80 = 220 points, the width the button was created with.
  stack_->addSubView(doneButton_, gfx::EdgeInsets(10, 40, 0, 40), kButtonHeight);

  // 6. As high as the sections need.
  const double height = doneButton_->frame().maxY() + kBottomMargin;
  // The button must already be in the stack, as its lower edge sets the height: an edge at 308
  // gives 308 + 15 = 323. View and stack get the same size.
  view()->setFrame(gfx::Rect(0, 0, kWidth, height));
  stack_->setFrame(gfx::Rect(0, 0, kWidth, height));
  view()->setBackgroundColor(gfx::Color::clear());
  view()->setUserInteractionEnabled(true);
}

void DigAlertViewController::showSpaceMessages(TabrinScrollableContainer& stack) {
  postsTable_ = ui::TableView::create(gfx::Rect(0, 0, kWidth, kPostsTableHeight));
  postsTable_->setBackgroundColor(gfx::Color::clear());
  postsTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  postsTable_->setUserInteractionEnabled(true);
  // shared_from_this() requires that a shared_ptr already owns the controller. The table gets weak
  // references because the controller owns the table.
  auto self = std::static_pointer_cast<DigAlertViewController>(shared_from_this());
  postsTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  postsTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  stack.addSubView(postsTable_, gfx::EdgeInsets(), kPostsTableHeight);
}

void DigAlertViewController::showNewsType(TabrinScrollableContainer& stack) {
  categoryLine_ = ui::View::create(gfx::Rect(0, 0, kWidth - 20, kCategoryLineHeight));
  categoryLine_->setBackgroundColor(gfx::Color::clear());
  auto icon = ui::ImageView::create(gfx::Rect(0, 0, 25, 25));
  icon->setContentMode(ui::ContentMode::ScaleAspectFit);
  icon->setBackgroundColor(gfx::Color::clear());
  icon->setImage(gfx::Image::named(CampusSingleton::getNewsTypeImageName(cid_)));
  categoryLine_->addSubview(icon);
  auto name = ui::Label::create(gfx::Rect(30, 0, categoryLine_->frame().width() - 20, kCategoryLineHeight));
  name->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  name->setFont(gfx::Font::systemFont(16));
  name->setTextColor(gfx::Color::gray());
  name->setBackgroundColor(gfx::Color::clear());
  const base::Value categoryName = CampusSingleton::getNewsNameByCID(cid_);
  // A category without a text name leaves the label blank and keeps the icon and the line's
  // height.
  name->setText(categoryName.isString() ? categoryName.stringValue() : std::string());
  categoryLine_->addSubview(name);
  categoryLine_->setAutoresizesSubviews(true);
  stack.addSubView(categoryLine_, gfx::EdgeInsets(0, 10, 10, 10), kCategoryLineHeight);
}

// Needs a record with news, which the cid_ check in viewDidLoad() ensures. If the layout does not
// load, the section is skipped and newsBlock_ stays null, but the category line above it remains.
void DigAlertViewController::showEntertainmentNews(TabrinScrollableContainer& stack) {
  auto block = AdditionalEntertainmentView::loadFromLayout();
  if (!block) return;
  block->setDelegate(std::static_pointer_cast<DigAlertViewController>(shared_from_this()));
  // The block is filled before its frame height is read for the stack, so the space reserved is
  // the height it has with its content.
  block->updateWithDatas(userCreditMessage_->news);
  newsBlock_ = block;
  stack.addSubView(block, gfx::EdgeInsets(0, 10, 0, 10), block->frame().height());
}

// The counterpart for the other categories, with the same precondition and the same order:
// delegate, content, then height. Both kinds of block share the newsBlock_ slot, since one dialog
// shows at most one of them.
void DigAlertViewController::showNews(TabrinScrollableContainer& stack) {
  auto block = AdditionalNewsView::loadFromLayout();
  if (!block) return;
  block->setDelegate(std::static_pointer_cast<DigAlertViewController>(shared_from_this()));
  block->updateView(userCreditMessage_->news);
  newsBlock_ = block;
  stack.addSubView(block, gfx::EdgeInsets(0, 10, 0, 10), block->frame().height());
}

void DigAlertViewController::actionDone() {
  // delegate() yields a strong pointer, or null once the page is gone; in that case the press does
  // nothing.
  if (auto d = delegate()) d->dissmissView();
}

// Block taps arrive through this method or through didSelectView() below, and both lead to the
// same delegate call. The strong pointer d holds the page for the whole call, during which the
// page may take its own browser off the navigation stack.
void DigAlertViewController::tapView(const std::shared_ptr<DMNews>& news) {
  if (auto d = delegate()) d->didSelectView(news);
}

void DigAlertViewController::didSelectView(const std::shared_ptr<DMNews>& news) {
  if (auto d = delegate()) d->didSelectView(news);
}

std::size_t DigAlertViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return datas_.size(); }

std::shared_ptr<ui::TableViewCell> DigAlertViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
  // another type, such as the plain fallback cell below; either way a new cell is loaded.
  auto cell = std::dynamic_pointer_cast<DigResultCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = DigResultCell::loadFromLayout();
  // The table still gets a cell when the layout is not available; it is just an empty one.
  if (!cell) return base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  // A row beyond datas_ leaves the cell's content as it was instead of reading past the end.
  if (indexPath.row < datas_.size()) cell->updateWithData(datas_[indexPath.row]);
  return cell;
}

double DigAlertViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return DigResultCell::cellHeight();
}

void DigAlertViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselecting comes first, so the highlight fades even when the row is out of range or the
  // delegate is gone.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= datas_.size()) return;
  if (auto d = delegate()) d->didSelectView(datas_[indexPath.row]);
}
