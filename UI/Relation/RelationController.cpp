/*
 * Runs the crush screen from the local store: downloads are requested, and handleMessage()
 * re-reads the stored rows when a message says they changed. Three things are kept in step: the
 * crush rows in relationArray_, the revealed admirers in relationListArr_ and the stack of header
 * panels, whose top is wrapped and set as the table's header. isUnlockMainView_ tells which panel
 * a change must rebuild. An unlock goes from the panel's button through the priced dialog to a
 * request, and its saved result opens the list panel. Whatever changes the table's height must end
 * in fitPageToTable(), because the outer page does the scrolling.
 */
#include "UI/Relation/RelationController.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Views/PublicSerachController.h"
#include "UI/Relation/RelationCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(RelationController, TabrinContainerController)

namespace {

// Handed to the wrapper of the header panel as the height of its linkers.
constexpr double kRelationConnectorHeight = 24;

std::shared_ptr<ui::Label> relationFooterLabel(const gfx::Rect& frame, const std::string& text, double size) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(gfx::Font::systemFont(size));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(gfx::Color::darkGray());
  label->setBackgroundColor(gfx::Color::clear());
  label->setUserInteractionEnabled(true);
  return label;
}

}  // namespace

RelationController::RelationController() = default;

RelationController::~RelationController() = default;

void RelationController::didInit() {
  TabrinContainerController::didInit();
  // The reply may arrive before viewDidLoad(), which is why the code it leads to checks for a
  // missing table or panel.
  requestRelationData();
}

void RelationController::requestRelationData() {
  sendMessage(kTaskMsgRelations, base::Value(ApiURL::user("/campus/relation", {})));
}

void RelationController::requestPassiveRelationData() {
  // Asks for the number of users who like the current user. It is sent once the crush list has
  // been saved, and its answer fills relationCount_.
  sendMessage(kTaskMsgAdmirerCount, base::Value(ApiURL::user("/campus/relation/%@", {CampusSingleton::sharedInstance()->currentUserID()})));
}

void RelationController::setUpTabrinContainer() {
  setUpTabrinNavigationBarWithTopMargin(kBarTopMargin);
  // The page scrolls in place of the table, whose own scrolling is switched off in viewDidLoad().
  mainScrollView()->setScrollEnabled(true);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void RelationController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Needs the controller to be owned by a shared_ptr already. The table gets weak references made
  // from it, so the controller and its table don't keep each other alive.
  auto self = std::static_pointer_cast<RelationController>(shared_from_this());
  ui::View& page = *view();
  background_ = ui::ImageView::create(gfx::Image::named("relation_main_bgView"));
  background_->setFrame(gfx::Rect(0, 0, 320, 640));
  page.insertSubview(background_, 0);
  page.setBackgroundColor(gfx::Color::fromRGB255(140, 40, 61));

  relationTableView_ = ui::TableView::create(page.bounds(), ui::TableViewStyle::Plain);
  relationTableView_->setClipsToBounds(false);
  // The table is stretched to its full content height by fitPageToTable(), so it has nothing to
  // scroll itself.
  relationTableView_->setScrollEnabled(false);
  relationTableView_->setBackgroundColor(gfx::Color::clear());
  auto clearBack = base::make<ui::View>(relationTableView_->bounds());
  clearBack->setBackgroundColor(gfx::Color::clear());
  relationTableView_->setBackgroundView(clearBack);
  relationTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  relationTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  relationTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  mainScrollView()->addContentView(relationTableView_, 500);
  // Comes after the table is in the page, because the footer takes its width from the table's
  // frame.
  relationTableView_->setTableFooterView(createTableViewFootView());

  if (auto bar = tabrinNavigationBar()) {
    auto title = ui::ImageView::create(gfx::Image::named("relation_navi_title"));
    title->setFrame(gfx::Rect(115, 14, 90, 23));
    title->setUserInteractionEnabled(true);
    title->setClipsToBounds(true);
    bar->addSubview(title);
  }

  // Shows the stored crushes without waiting for the server; the rows come back through
  // handleMessage().
  sendMessage(kTaskMsgRelationsByOwner, base::Value());
  const int revealed = rowCountOf(kTaskMsgRelationsWithState, base::Value());
  // The admirer count has usually not arrived yet, so the main panel starts with 0 of 0 and is
  // rebuilt when the count comes.
  pushHeaderContentView(unlockViewWithCount(revealed).unlockMain());
  creditActionCount_ = storedUnlockCost();
  fitPageToTable();
  pinTabrinNavigationBar(background_->image());
  // Pushing the panel above already hung the linkers, but before the bar was pinned; they are hung
  // again now that it is.
  if (headerPanel_) hangLinkersFromPinnedBar(*headerPanel_);
}

void RelationController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  if (relationTableView_) {
    // Refilling the cells also renews their times, which are worded relative to the current clock.
    // The height is then measured again.
    relationTableView_->reloadData();
    fitPageToTable();
  }
}

int RelationController::rowCountOf(int type, base::Value arg) {
  const base::Value rows = sendMessageSync(type, std::move(arg));
  return rows.isArray() ? static_cast<int>(rows.count()) : 0;
}

int RelationController::storedUnlockCost() {
  const base::Value cost = sendMessageSync(kTaskMsgActionCredits, base::Value(kUnlockAction));
  // A missing, null, non-numeric or negative cost gives -1, the mark for "unknown". 0 is a valid
  // price and stays apart from it.
  if (!cost.isPresent() || cost.isNull()) return -1;
  const auto n = base::scanInt(cost.stringValue());
  return n && *n >= 0 ? *n : -1;
}

int RelationController::admirerCount() const {
  // 0 stands both for no admirers and for a count not received yet; hasRelationCount_ tells the
  // two apart.
  return hasRelationCount_ ? base::Value(relationCount_).intValue() : 0;
}

// Refreshes the screen from replies and store announcements. It returns false in every case, so
// the message is left unclaimed for the root, which does the saving.
bool RelationController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgRelationsByOwner:
      if (result == 0) parseRelationData(arg);
      break;
    case kTaskMsgSaveRelations:
      if (result == 0) requestPassiveRelationData();
      break;
    case kTaskMsgAdmirerCount: {
      if (result != 0) {
        TabrinToast::show(kCountFailedToast, true);
        break;
      }
      // A reply like {"relations": {"count": 5}} gives "5". Without the count the earlier one
      // stays in place.
      const base::Value count = arg.valueForKeyPath("relations.count");
      if (!count.isPresent() || count.isNull()) break;
      relationCount_ = count.stringValue();
      hasRelationCount_ = true;
      // Read before the rebuild. The header is re-wrapped just when the main panel is the one in
      // front, so a user looking at the list panel isn't moved away from it.
      const bool mainOnTop = !headerStack_.empty() && unlockView_ && headerStack_.back() == unlockView_->unlockMain();
      unlockViewWithCount(rowCountOf(kTaskMsgRelationsWithState, base::Value()));
      if (mainOnTop) refreshCurrentHeaderContentView();
      break;
    }
    case kTaskMsgAddRelation:
    case kTaskMsgRelationDeleted:
      if (result != 0) break;
      // A crush added or deleted can change both the rows and the panel's numbers, so the rows are
      // read again and the panel now in use is rebuilt.
      sendMessage(kTaskMsgRelationsByOwner, base::Value());
      if (isUnlockMainView_) {
        unlockViewWithCount(rowCountOf(kTaskMsgRelationsWithState, base::Value()));
        refreshCurrentHeaderContentView();
      } else {
        displayUnlockView();
      }
      break;
    case kTaskMsgSaveUnlockResult:
      if (result == 0 && unlockView_) {
        // Set before the list panel is built, so that the build already runs with it.
        unlockView_->setNewsUnlock(true);
        enterUnlockListView();
      }
      // Closes the dialog after a failed save too, so it doesn't stay open over the page.
      closeUnlockDialog();
      break;
    case kTaskMsgRelationUnlock:
      // These two results end the attempt here: 250 closes the dialog and says everything is
      // unlocked, 96 closes it silently. A successful unlock is handled above, once its result has
      // been saved.
      if (result == 250) {
        closeUnlockDialog();
        TabrinToast::show(kAllUnlockedToast, true);
      } else if (result == 96) {
        closeUnlockDialog();
      }
      break;
    default:
      break;
  }
  return false;
}

void RelationController::parseRelationData(const base::Value& rows) {
  // Returns before the clear, so an empty or malformed read keeps the rows on screen.
  if (!rows.isArray() || rows.count() == 0) return;
  relationArray_.clear();
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto relation = base::make<DMRelation>();
    relation->convertFromDBDic(rows[i]);
    relationArray_.push_back(relation);
  }
  // Times are whole milliseconds: compared as 64-bit numbers, later first, ties kept in order.
  std::stable_sort(relationArray_.begin(), relationArray_.end(), [](const auto& a, const auto& b) {
    return base::Value(a->update).longLongValue() > base::Value(b->update).longLongValue();
  });
  // Rows can arrive before the view exists; they then wait in relationArray_ until the table asks
  // for them.
  if (relationTableView_) {
    relationTableView_->reloadData();
    fitPageToTable();
  }
}

// Creates the panel holder on first use and marks the main panel as the current one. The panel is
// rebuilt but not put in the header: callers push or refresh it themselves.
RelationUnlockView& RelationController::unlockViewWithCount(int revealed) {
  isUnlockMainView_ = true;
  if (!unlockView_) {
    const double width = relationTableView_ ? relationTableView_->frame().width() - 10 : 300;
    unlockView_ = base::make<RelationUnlockView>(gfx::Rect(0, 0, width, unlockViewHight_));
    unlockView_->setDelegate(std::weak_ptr<RelationUnlockViewDelegate>(
        std::static_pointer_cast<RelationController>(shared_from_this())));
  }
  getDataFromDB();
  const int mutual = rowCountOf(kTaskMsgUnlockListByState, base::Value("1"));
  if (!hasRelationCount_) {
    unlockView_->createRelationViewWithType(RelationUnlockView::kMainHidden, 0, 0);
  } else {
    const int c = admirerCount();
    const int unlocked = relationListArr_.isArray() ? static_cast<int>(relationListArr_.count()) : 0;
    // Nothing is left to reveal when the unlocked rows (state "2") and the mutual ones (state "1")
    // add up to the count. With c = 5, 2 unlocked and 1 mutual, 2 remain and the hidden form is
    // used; with c = 3 the rest is 0 and the all-revealed form is used.
    const int type = c - unlocked - mutual == 0 ? RelationUnlockView::kMainAllRevealed : RelationUnlockView::kMainHidden;
    unlockView_->createRelationViewWithType(type, c - revealed, c);
  }
  return *unlockView_;
}

void RelationController::getDataFromDB() {
  // A synchronous read, so relationListArr_ is current on return, in the store's order;
  // displayUnlockView() sorts it afterwards.
  relationListArr_ = sendMessageSync(kTaskMsgUnlockListByState, base::Value("2"));
}

double RelationController::listPanelHeight(std::size_t count) {
  if (count == 0) return kMainPanelHeight;
  if (count <= 4) return 150;
  // Four entries fit in a line, and the integer division counts the lines after the first, 90
  // points each. 5 to 8 entries give 1 * 90 + 150 = 240, 9 give 330.
  return static_cast<double>((count - 1) / 4) * 90 + 150;
}

void RelationController::enterUnlockListView() {
  // Must come first: displayUnlockView() stops before building the list while the main panel is
  // marked as current.
  isUnlockMainView_ = false;
  displayUnlockView();
  if (!unlockView_ || !unlockView_->unlockListView()) return;
  // A list already in front (an unlock while it shows) is shown again, not stacked twice.
  if (!headerStack_.empty() && headerStack_.back() == unlockView_->unlockListView()) {
    refreshCurrentHeaderContentView();
    return;
  }
  pushHeaderContentView(unlockView_->unlockListView());
}

void RelationController::displayUnlockView() {
  getDataFromDB();
  std::vector<base::Value> rows;
  if (relationListArr_.isArray())
    for (std::size_t i = 0; i < relationListArr_.count(); ++i) rows.push_back(relationListArr_[i]);
  // Newest first, with equal times left in the store's order. The sorted rows go back into
  // relationListArr_, where a tapped entry is later looked up by its index.
  std::stable_sort(rows.begin(), rows.end(), [](const base::Value& a, const base::Value& b) {
    return a["_relation_update"].longLongValue() > b["_relation_update"].longLongValue();
  });
  base::Value sorted = base::Value::array();
  for (auto& row : rows) sorted.append(std::move(row));
  relationListArr_ = sorted;
  unlockViewHight_ = listPanelHeight(rows.size());
  const int type = rows.empty() ? RelationUnlockView::kListEmpty : RelationUnlockView::kListEntries;
  if (!unlockView_) return;
  const gfx::Rect frame = unlockView_->frame();
  const double tableWidth = relationTableView_ ? relationTableView_->frame().width() : 310;
  unlockView_->setFrame(gfx::Rect(frame.minX(), frame.minY(), tableWidth - 10 - frame.minX(), unlockViewHight_));
  // With the main panel current, the data, height and frame are updated but the list isn't built.
  if (isUnlockMainView_) return;
  unlockView_->createRelationViewWithType(type, relationListArr_);
  // The wrapper was sized for the old list, so a list already in front is wrapped again at its new
  // height.
  if (!headerStack_.empty() && headerStack_.back() == unlockView_->unlockListView()) refreshCurrentHeaderContentView();
}

// Returns from the list: the flag, height and frame go back to the main panel's values, its
// numbers are read again, and the pop brings it back from under the list. The count passed in
// isn't used, since the store is asked instead.
void RelationController::backToMainRelationView(int) {
  isUnlockMainView_ = true;
  unlockViewHight_ = kMainPanelHeight;
  if (unlockView_) {
    const double tableWidth = relationTableView_ ? relationTableView_->frame().width() : 310;
    const gfx::Rect frame = unlockView_->frame();
    unlockView_->setFrame(gfx::Rect(frame.minX(), frame.minY(), tableWidth - 10, kMainPanelHeight));
    const int revealed = rowCountOf(kTaskMsgRelationsWithState, base::Value());
    const int c = admirerCount();
    unlockView_->createRelationViewWithType(c == revealed ? RelationUnlockView::kMainAllRevealed
                                                          : RelationUnlockView::kMainHidden,
                                            c - revealed, c);
  }
  popHeaderContentView();
}

void RelationController::turnToRelationController(ui::View&) { enterUnlockListView(); }

// ---- the header stack ----

void RelationController::pushHeaderContentView(const std::shared_ptr<ui::View>& panel) {
  if (!panel) return;
  // The covered panel leaves the view tree but stays owned by the stack, so a later pop can show
  // it again.
  if (!headerStack_.empty()) headerStack_.back()->removeFromSuperview();
  headerStack_.push_back(panel);
  addInContentView(panel);
}

void RelationController::popHeaderContentView() {
  if (headerStack_.empty()) return;
  headerStack_.back()->removeFromSuperview();
  headerStack_.pop_back();
  if (!headerStack_.empty()) {
    addInContentView(headerStack_.back());
  } else if (relationTableView_) {
    // With no panel left the table loses its header and gets shorter, so the page has to be fitted
    // again.
    relationTableView_->setTableHeaderView(nullptr);
    fitPageToTable();
  }
}

void RelationController::refreshCurrentHeaderContentView() {
  if (headerStack_.empty()) return;
  auto top = headerStack_.back();
  // Pops and pushes the same panel to get a new wrapper of the right size. The local copy keeps
  // the panel alive while it is off the stack.
  popHeaderContentView();
  pushHeaderContentView(top);
}

// Wraps the panel in a card and sets it as the table's header. The card is measured from the
// panel's present height, so a panel that changes size later has to be added again.
void RelationController::addInContentView(const std::shared_ptr<ui::View>& panel) {
  if (!relationTableView_) return;
  const double width = relationTableView_->frame().width();
  auto wrapper = TabrinContentView::create(gfx::Rect());
  wrapper->setLinkerHeight(kRelationConnectorHeight);
  const double margin = wrapper->dashMargin();
  // Four margins are added to the panel's height: a 170-point panel with a margin of 5 would get a
  // 190-point card.
  wrapper->setFrame(gfx::Rect(0, 0, width, panel->frame().height() + 4 * margin));
  // The linkers to what follows are that panel's own (a row's or the footer's).
  wrapper->setShowUpLink(true);
  const gfx::Rect area = wrapper->contentArea();
  panel->setFrame(gfx::Rect(area.minX(), area.minY(), panel->frame().width(), panel->frame().height()));
  wrapper->addSubview(panel);
  // The holder is 6 points higher than the card, the same gap a crush row leaves below its own.
  auto holder = base::make<ui::View>(gfx::Rect(0, 0, width, wrapper->frame().height() + 6));
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(false);
  holder->addSubview(wrapper);
  relationTableView_->setTableHeaderView(holder);
  fitPageToTable();
  headerPanel_ = wrapper;
  hangLinkersFromPinnedBar(*wrapper);
}

void RelationController::fitPageToTable() {
  if (!relationTableView_) return;
  // Lays the table out first, so that contentSize() reflects rows, header and footer that have
  // just changed.
  relationTableView_->layoutIfNeeded();
  const double height = relationTableView_->contentSize().height;
  const gfx::Rect frame = relationTableView_->frame();
  relationTableView_->setFrame(gfx::Rect(frame.minX(), frame.minY(), frame.width(), height));
  // The page ends with the table, which begins under the bar's room.
  mainScrollView()->setContentSize(gfx::Size(view()->frame().width(), frame.minY() + height));
}

// ---- unlocking ----

void RelationController::unlockNewRelation(RelationUnlockView&) {
  // The cost may not have been stored when the view loaded, so it is looked up again while
  // unknown.
  if (creditActionCount_ < 0) creditActionCount_ = storedUnlockCost();
  const gfx::Rect frame = view() ? view()->frame() : gfx::Rect();
  const bool priced = creditActionCount_ >= 0;
  // Without a known price nothing can be confirmed: the dialog only says so.
  auto alert = CreditsAlertView::create(gfx::Rect(gfx::Point(0, 0), frame.size), priced, kUnlockTitle,
                                        priced ? kUnlockQuestion : kNoCostText);
  alert->setPrice(priced ? base::format("-%d", creditActionCount_) : std::string());
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<RelationController>(shared_from_this())));
  // Held weakly: it serves to recognise and close the dialog, not to keep it alive.
  alertView_ = alert;
  alert->show();
}

void RelationController::okClick(const base::Value&, MaskView& view) {
  // Confirms just the dialog opened last. Once that one is gone or cancelled, lock() gives null,
  // which matches no view.
  if (&view != alertView_.lock().get()) return;
  requestUnlockNewRelation();
}

void RelationController::cancelClick(const base::Value&) { alertView_.reset(); }

void RelationController::requestUnlockNewRelation() {
  // Also stops an OK from the dialog without a price, so no request goes out with a cost of -1.
  if (creditActionCount_ < 0) {
    std::fprintf(stderr, "Warning: >>>>>>> creditActionCount is Error! <<<<<<<<\n");
    return;
  }
  auto action = base::make<CreditsAction>();
  // Sends the price the user confirmed: for a cost of 5 the address ends in credit=5.
  action->initWithUrl(ApiURL::user("/campus/relation/unlock?credit=%@", {std::to_string(creditActionCount_)}), "PUT");
  sendMessage(kTaskMsgRelationUnlock, base::Value(action));
}

void RelationController::closeUnlockDialog() {
  // The dialog may already be gone, so this can be called after any outcome; the reference is
  // dropped either way.
  if (auto alert = alertView_.lock()) alert->setStatus(0, true);
  alertView_.reset();
}

// ---- people ----

void RelationController::openSpace(const std::string& userId, const std::string& name, const std::string& avatar,
                                   const std::string& relationId) {
  auto nav = navigationController();
  if (!nav) return;
  auto student = base::make<DMStudent>();
  student->user_id = userId;
  student->name = name;
  student->avatar = avatar;
  // The id is text in the relation but a number in the student, hence the conversion.
  student->relation_id = base::Value(relationId).intValue();
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  nav->pushViewController(space, true);
}

void RelationController::displayPersonInfoView(std::size_t row) {
  // Guards against a row that no longer exists in relationArray_.
  if (row >= relationArray_.size()) return;
  const auto& r = relationArray_[row];
  openSpace(r->user_id, r->name, r->avatar, r->relation_id);
}

void RelationController::enterPersonViewWithTag(int index) {
  // The index is looked up in relationListArr_ as it stands at the tap. A negative index, one past
  // the end or a missing list opens nothing.
  if (index < 0 || !relationListArr_.isArray() || static_cast<std::size_t>(index) >= relationListArr_.count()) return;
  auto relation = base::make<DMRelation>();
  relation->convertFromDBDic(relationListArr_[static_cast<std::size_t>(index)]);
  openSpace(relation->user_id, relation->name, relation->avatar, relation->relation_id);
}

// ---- footer ----

std::shared_ptr<ui::View> RelationController::createTableViewFootView() {
  const double width = relationTableView_->frame().width();
  auto footer = TabrinContentView::create(gfx::Rect(0, 0, width, kFooterHeight));
  footer->setShowUpLink(true);  // whole: the footer lets it reach over the last panel
  footer->setUserInteractionEnabled(true);
  footer->addSubview(relationFooterLabel(gfx::Rect(10, 10, 300, 30), "搜搜看,找到你喜欢的人吧~", 15));
  footer->addSubview(relationFooterLabel(gfx::Rect(10, 35, 300, 25), "奇迹或许转眼就会出现!", 12));
  // The search form's controller is made once and kept as a child, so building another footer
  // would reuse it.
  if (!publicSerachController_) {
    publicSerachController_ = base::make<PublicSerachController>();
    addChildViewController(publicSerachController_);
  }
  // The form's view is asked for before its table and button, which are then adapted to this
  // screen if they exist.
  auto form = publicSerachController_->view();
  form->setFrame(gfx::Rect(15, 55, 290, 500));
  form->setBackgroundColor(gfx::Color::clear());
  form->setUserInteractionEnabled(true);
  footer->addSubview(form);
  if (const auto& table = publicSerachController_->seniorSearchTable()) {
    const gfx::Rect f = table->frame();
    table->setFrame(gfx::Rect(f.minX(), f.minY(), f.width(), 446));
    // The form's table stays still as well, leaving the scrolling to the page.
    table->setScrollEnabled(false);
  }
  if (const auto& button = publicSerachController_->searchBtn()) {
    button->setTitle("许愿", ui::kControlStateNormal);
    button->setFrame(gfx::Rect(38, 10, 200, 32));
    button->setBackgroundImage(gfx::Image::named("relation_search_wish"), ui::kControlStateNormal);
  }
  // Placed relative to the form: it ends at 55 + 500 = 555, so this line starts at 545 and ends at
  // 575, inside the 620-point footer.
  auto closing = relationFooterLabel(gfx::Rect(25, form->frame().maxY() - 10, 270, 30),
                                     "如果Ta暗恋的人是你,谜底就会揭开^_^", 14);
  footer->addSubview(closing);
  return footer;
}

// ---- table ----

std::size_t RelationController::numberOfRowsInSection(ui::TableView&, std::size_t) { return relationArray_.size(); }

std::shared_ptr<ui::TableViewCell> RelationController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<RelationCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<RelationCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Lets the heart reach above the row; the table itself doesn't clip either.
  cell->setClipsToBounds(false);
  if (indexPath.row < relationArray_.size()) cell->setRelationData(relationArray_[indexPath.row]);
  // Draws the link up to the panel or row above, which leaves that link to what follows it.
  cell->bgView()->setShowUpLink(true);
  return cell;
}

double RelationController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return RelationCell::kRowHeight; }

void RelationController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  displayPersonInfoView(indexPath.row);
}
