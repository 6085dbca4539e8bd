/*
 * Builds a page with two tables laid over the same frame and fills them from synchronous reads of
 * stored lists. didInit sends the friend-list request; when a list has been stored, handleMessage
 * leads to loadDataAndFreshUI, which refills three arrays, updates the tab texts and reloads both
 * tables. The table callbacks tell the tables apart by address: dataTB_ is served by the section
 * controllers, the other table straight from finishArr_. The section controllers receive their
 * arrays when the view is built, so later loads change those arrays in place instead of assigning
 * new ones.
 */
#include "UI/MasterDisciple/Controllers/MyDisciplesController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/MasterDisciple/Controllers/MyDisciplesSectionController.h"
#include "UI/MasterDisciple/Views/RecordTypeTabStrip.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MyDisciplesController, BaseTabrinController)

MyDisciplesController::MyDisciplesController() = default;
MyDisciplesController::~MyDisciplesController() = default;

void MyDisciplesController::didInit() {
  BaseTabrinController::didInit();
  // Through the bus itself: leaving the page does not cancel the list's refresh.
  Global::sendMessage(kTaskMsgFriends, base::Value(ApiURL::user("/friend?after=0&limit=500&version=1")));
}

// The page owns both tables, so they get it back as data source and delegate through weak
// pointers. shared_from_this needs a controller already held by a shared_ptr, which rules out a
// call from the constructor.
std::shared_ptr<ui::TableView> MyDisciplesController::makeTable(const gfx::Rect& frame) {
  auto me = std::static_pointer_cast<MyDisciplesController>(shared_from_this());
  auto table = ui::TableView::create(frame, ui::TableViewStyle::Plain);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  return table;
}

void MyDisciplesController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // With an overhang of 12 and a height of 60 the strip runs from y -12 to 48 and is 24 wider than
  // the page: a page width of 296 gives a strip of 320 starting at x -12.
  auto strip = ui::View::create(gfx::Rect(-kStripOverhang, -kStripOverhang, size.width + 2 * kStripOverhang, kStripHeight));
  view()->addSubview(strip);
  configureHeader(*strip);

  const double top = strip->frame().maxY();
  // The table begins at the strip's lower edge and reaches 12 past the given height: for a height
  // of 400, top is 48 and the table is 364 high, ending at 412.
  const gfx::Rect frame(0, top, size.width, size.height + kStripOverhang - top);
  dataTB_ = makeTable(frame);
  view()->addSubview(dataTB_);

  // The page owns the section controllers, so they are given a weak pointer to it. Their owner's
  // tableView() returns dataTB_, which is already set at this point.
  auto owner = std::weak_ptr<RetractableSectionOwner>(std::static_pointer_cast<MyDisciplesController>(shared_from_this()));
  grabedSectionController_ = base::make<MyDisciplesSectionController>(owner);
  grabedSectionController_->setSectionTitle(kGrabbedTitle);
  // The array is still empty here. Content is not set again after a load, because refill exchanges
  // the elements inside this same array.
  grabedSectionController_->setContent(grabedArr_);
  grabedSectionController_->setOpen(true);
  grabingSectionController_ = base::make<MyDisciplesSectionController>(owner);
  grabingSectionController_->setSectionTitle(kGrabbingTitle);
  grabingSectionController_->setContent(grabingArr_);
  // The position in this vector is the section index of dataTB_: 0 for the grabbed disciples, 1
  // for those being grabbed.
  retractableControllers_ = {grabedSectionController_, grabingSectionController_};

  finishTB_ = makeTable(frame);
  finishTB_->setAlpha(0);
  view()->addSubview(finishTB_);
  // Comes after both tables exist, since the switch sets their alpha, and before the first load,
  // which writes to the tab labels and reloads the tables.
  actionSwitch(*leftSwitchBtn_);
  loadDataAndFreshUI();
}

void MyDisciplesController::configureHeader(ui::View& strip) {
  RecordTypeTabStrip::roundTopCorners(strip);
  const double w = strip.bounds().width();
  const double h = strip.bounds().height();
  // The handler is stored in a button that the page owns, so a strong pointer would form a cycle.
  // Once the page is gone lock() gives null and the tap is dropped.
  std::weak_ptr<MyDisciplesController> weak = std::static_pointer_cast<MyDisciplesController>(shared_from_this());
  auto make = [&](double x, const char* text, const char* icon) {
    auto button = RecordTypeButton::create(gfx::Rect(x, 0, w / 2, h));
    if (auto* label = button->typeLabel()) label->setText(text);
    if (auto* image = button->typeImageView()) image->setImage(gfx::Image::named(icon));
    button->addTarget(weak, [weak](ui::Control& sender) {
      auto me = weak.lock();
      if (auto* tab = dynamic_cast<RecordTypeButton*>(&sender); me && tab) me->actionSwitch(*tab);
    }, ui::kControlEventTouchUpInside);
    strip.addSubview(button);
    return button;
  };
  // Each tab takes half of the strip: with a width of 320 the left button covers x 0 to 160 and
  // the right one 160 to 320.
  leftSwitchBtn_ = make(0, kLeftTab, "masterdisciple_pm_record");
  rightSwitchBtn_ = make(w / 2, kRightTab, "masterdisciple_ graduate_record");
}

// When switchInGroup returns false the tables stay as they are. Otherwise both remain in the view
// and just trade alpha 1 and 0, without a reload.
void MyDisciplesController::actionSwitch(RecordTypeButton& touched) {
  if (!RecordTypeButton::switchInGroup(touched, {leftSwitchBtn_, rightSwitchBtn_})) return;
  const bool left = &touched == leftSwitchBtn_.get();
  if (dataTB_) dataTB_->setAlpha(left ? 1 : 0);
  if (finishTB_) finishTB_->setAlpha(left ? 0 : 1);
}

// The array is cleared only after the read is known to have rows and the array can be reached.
// With 3 old rows, a read of 5 leaves 5 and a read of 0 leaves the 3.
void MyDisciplesController::refill(base::Value& list, int readType) {
  const base::Value rows = sendMessageSync(readType, base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  if (rows.count() == 0) return;
  auto items = list.arrayRef();
  if (!items) return;
  items->removeAll();
  rows.forEachItem([&items](const base::Value& row) { items->add(row); });
}

// May run before the view is built, when a friend list is stored early: the arrays are filled, and
// the null checks skip the labels, sections and tables that do not exist yet.
void MyDisciplesController::loadDataAndFreshUI() {
  refill(grabedArr_, kTaskMsgReadDisciples);
  refill(grabingArr_, kTaskMsgReadUndisciples);
  refill(finishArr_, kTaskMsgReadFinishedDisciples);
  // Folds the section when there is nothing to list under its title. This step never opens it, so
  // rows arriving later leave the folding state alone.
  if (grabedArr_.count() == 0 && grabedSectionController_) grabedSectionController_->setOpen(false);
  if (auto* label = leftSwitchBtn_ ? leftSwitchBtn_->detailLabel() : nullptr) {
    // The left tab counts both of its sections: 3 grabbed and 2 in progress show 5. The cast gives
    // %d the int it expects.
    label->setText(base::format(kLeftDetail, static_cast<int>(grabedArr_.count() + grabingArr_.count())));
  }
  if (auto* label = rightSwitchBtn_ ? rightSwitchBtn_->detailLabel() : nullptr) {
    label->setText(base::format(kRightDetail, static_cast<int>(finishArr_.count())));
  }
  if (dataTB_) dataTB_->reloadData();
  if (finishTB_) finishTB_->reloadData();
}

// Returns false for the types it acts on as well as for the others.
bool MyDisciplesController::handleMessage(int type, int, base::Value) {
  // Whatever the result: a stored list, from this page's request or another's, is read again.
  if (type == kTaskMsgSaveFriends || type == kTaskMsgSaveMoreFriends) loadDataAndFreshUI();
  return false;
}

// The request for the messages goes out before the chat is built, and nothing here waits for its
// answer.
void MyDisciplesController::openConversation(const base::Value& row) {
  const std::string friendId = row["_friends_friend"].stringValue();
  sendMessage(kTaskMsgPMConversation, base::Value(ApiURL::user("/pm/enterprise/1/friend/%@/?after=1&limit=20", {friendId})));
  auto user = UserInfo::userInfoWithUserID(friendId, row["_friends_name"].stringValue(), row["_friends_avatar"].stringValue(),
                                           row["_sms_status_mobile"].stringValue(),
                                           row["_sms_status_accept"].stringValue());
  auto chat = base::make<ChatRoomContainerController>();
  chat->initWithUserInfo(user);
  // Without a navigation controller no chat appears, though the messages have been asked for by
  // then.
  if (auto nav = navigationController()) nav->pushViewController(chat, true);
}

// ---- tables --------------------------------------------------------------------------------------

std::size_t MyDisciplesController::numberOfSectionsInTableView(ui::TableView& tableView) {
  return &tableView == dataTB_.get() ? retractableControllers_.size() : 1;
}

std::size_t MyDisciplesController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  if (&tableView == dataTB_.get()) {
    // An index without a controller has 0 rows. This also covers the time when dataTB_ is already
    // in the view but the sections are not yet made.
    return section < retractableControllers_.size() ? retractableControllers_[section]->numberOfRow() : 0;
  }
  return finishArr_.count();
}

std::shared_ptr<ui::TableViewCell> MyDisciplesController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  if (&tableView == dataTB_.get()) {
    // The table gets a cell on each path: a blank one replaces an unknown section or a cell that
    // could not be loaded.
    if (indexPath.section >= retractableControllers_.size()) return base::make<ui::TableViewCell>();
    auto cell = retractableControllers_[indexPath.section]->cellForRow(indexPath.row);
    return cell ? cell : base::make<ui::TableViewCell>();
  }
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(FriendListViewCell::kReuseIdentifier));
  // Reached when the queue is empty or holds a cell of another class. The selection style is set
  // just here because a reused cell keeps it.
  if (!cell) {
    cell = FriendListViewCell::loadFromInterface();
    if (!cell) return base::make<ui::TableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  cell->setData(finishArr_[indexPath.row]);
  return cell;
}

double MyDisciplesController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Row 0 of a section in dataTB_ is its title. A title with 3 disciples takes 44 + 3 * 60 = 224;
  // in the finished table row 0 is an ordinary row of 60.
  if (&tableView == dataTB_.get() && indexPath.row == 0) return kTitleRowHeight;
  return kRowHeight;
}

void MyDisciplesController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  base::Value row;
  if (&tableView == dataTB_.get()) {
    if (indexPath.section >= retractableControllers_.size()) return;
    row = retractableControllers_[indexPath.section]->didSelectCellAtRow(indexPath.row);
  } else {
    row = finishArr_[indexPath.row];
  }
  // A tap for which the section returns no dictionary ends here, with neither a deselection nor a
  // conversation.
  if (!row.isDictionary()) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  openConversation(row);
}
