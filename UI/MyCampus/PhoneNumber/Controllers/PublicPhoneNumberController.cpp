/*
 * Shows phone numbers in three category tabs, and dials the one that is tapped. The rows on screen
 * are read from local storage by reloadData; network requests don't fill the list directly, but a
 * save message makes the screen read storage again. Page replies serve to steer the load-more
 * footer and the first-request flag. phoneType_ ties it together: it selects the stored rows, goes
 * into the request addresses and decides whether a reply still belongs to the open tab.
 */
#include "UI/MyCampus/PhoneNumber/Controllers/PublicPhoneNumberController.h"

#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"
#include "UI/MyCampus/PhoneNumber/Views/PublicPhoneCell.h"

BASE_REGISTER_CLASS(PublicPhoneNumberController, TabrinContainerController)

namespace {
constexpr const char* kTabTitles[] = {"快递\n服务", "生活\n常用", "银证\n保险"};
}  // namespace

PublicPhoneNumberController::PublicPhoneNumberController() = default;
PublicPhoneNumberController::~PublicPhoneNumberController() = default;

void PublicPhoneNumberController::didInit() {
  TabrinContainerController::didInit();
  // Sent at initialisation, when the table may not exist yet; this is why the methods on this path
  // check loadMoreTableView for null.
  requestPhoneNumbers();
}

std::string PublicPhoneNumberController::newestPageURL(int type) {
  // The category goes first: the engine keys a list by the address before its paging part.
  return ApiURL::user("/campus/phone") + base::format("?type=%d&after=%@&limit=%d", type, "0", kPageLimit);
}

std::string PublicPhoneNumberController::olderPageURL(int type) {
  // Same address as the newest page up to the paging part, so both pages count towards the same
  // list.
  return ApiURL::user("/campus/phone") + base::format("?type=%d&before=%@&limit=%d", type, "0", kPageLimit);
}

void PublicPhoneNumberController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle("常用号码");
}

void PublicPhoneNumberController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<PublicPhoneNumberController>(shared_from_this());
  // The buttons belong to this screen and keep their handlers, so a strong pointer in the handler
  // would keep the screen alive for good.
  std::weak_ptr<PublicPhoneNumberController> weak = self;
  const gfx::Rect area = contentView()->contentArea();

  auto bar = ui::View::create(gfx::Rect(0, 0, contentView()->bounds().width(), kTabBarHeight));
  contentView()->addSubview(bar);
  const double width = bar->bounds().width() / 3;
  for (int i = 0; i < 3; ++i) {
    auto button = base::make<SwitchButton>(gfx::Rect(width * i, 0, width, kTabBarHeight));
    // The tag is the category number, 1 to 3, which actionSwitch copies into phoneType_.
    button->setTag(i + 1);
    button->setTitle(kTabTitles[i], ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    // The titles contain a line break and need both lines.
    button->titleLabel()->setNumberOfLines(2);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->addTarget(self, [weak](ui::Control& control) {
      if (auto screen = weak.lock()) screen->actionSwitch(static_cast<SwitchButton&>(control));
    }, ui::kControlEventTouchUpInside);
    bar->addSubview(button);
    switchButtons_.push_back(button);
  }
  // Marks the first tab without going through actionSwitch, so phoneType_ must start at 1 for the
  // rows to match it.
  selectedSwitchBtn_ = switchButtons_.front();
  selectedSwitchBtn_->setSwitchSelected(true);

  auto table = LoadMoreFooteredView::create(
      gfx::Rect(area.x(), kListTop, area.width(), area.maxY() - kListTop), ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  contentView()->addSubview(table);
  // Must come before reloadData, which reaches the table through loadMoreTableView. That first
  // reload shows the stored numbers without waiting for the network.
  setLoadMoreTableView(table);
  reloadData();
}

void PublicPhoneNumberController::requestPhoneNumbers() {
  // Holds back loading of older pages until a newest page of the open category has succeeded.
  setIsFirstRequest(true);
  if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) table->loadMoreFooter()->resetStates();
  sendMessage(kTaskMsgPhoneNumbers, base::Value(newestPageURL(phoneType_)));
}

void PublicPhoneNumberController::requestPhoneNumbersBefore() {
  sendMessage(kTaskMsgPhoneNumbersBefore, base::Value(olderPageURL(phoneType_)));
}

void PublicPhoneNumberController::reloadData() {
  phoneInfoList_.clear();
  // The read is synchronous, so the list is complete before the footer is ended and the table
  // reloaded below.
  sendMessageSync(kTaskMsgReadPhoneNumbers, base::Value(phoneType_)).forEachItem([this](const base::Value& row) {
    auto info = std::make_shared<PhoneInfo>();
    info->convertFromDBDictionary(row);
    phoneInfoList_.push_back(info);
  });
  endFooterLoading();
  if (auto table = loadMoreTableView()) table->reloadData();
}

void PublicPhoneNumberController::endFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void PublicPhoneNumberController::actionSwitch(SwitchButton& button) {
  // Tapping the open tab does nothing; it sends no new request.
  if (selectedSwitchBtn_.get() == &button) return;
  if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
  // The handler passes a plain reference, so the owning pointer is looked up among the buttons.
  for (const auto& b : switchButtons_) {
    if (b.get() == &button) selectedSwitchBtn_ = b;
  }
  button.setSwitchSelected(true);
  // Set before the two calls below, which both read it. The stored rows of the new category appear
  // first, then its newest page is requested.
  phoneType_ = button.tag();
  reloadData();
  requestPhoneNumbers();
}

bool PublicPhoneNumberController::isCurrentCategory(const base::Value& arg) const {
  // A reply that carries no request address can't be matched to a category and counts as current.
  if (!arg.isDictionary() || !arg["VxUploadModule_url"].isPresent()) return true;
  // Compared as text. If tab 1's reply arrives after a switch to tab 2, "1" differs from "2" and
  // the reply is dropped, so it can't clear the first-request flag or alter the footer of tab 2.
  return requestQueryValue(arg, "type") == std::to_string(phoneType_);
}

void PublicPhoneNumberController::handlePageReply(int type, int result, const base::Value& arg) {
  if (!isCurrentCategory(arg)) return;
  auto table = loadMoreTableView();
  if (result == 0) {
    setIsFirstRequest(false);
    // The engine answers a page of a list it has read to its end at once, without a reply.
    const bool complete = UpLoadResource::isCompleteListAnswer(arg);
    // Either sign ends the list: the engine's own answer or the "all" flag in the reply. A false
    // value is passed on too, which lets the footer load further.
    const bool all = complete || arg.valueForKeyPath("phoneInfos.all").boolValue();
    if (table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(all);
    // An ordinary page ends the footer's loading through reloadData when its save message comes; a
    // list already complete has no reply to save, so the footer is ended here.
    if (complete) endFooterLoading();
    return;
  }
  // A failure of an older page shows the tip and frees the footer. A failed newest page stays
  // silent and leaves the first-request flag set, so older pages are still refused.
  if (type == kTaskMsgPhoneNumbersBefore) {
    addTipsView(view(), kFailedTip);
    endFooterLoading();
  }
}

bool PublicPhoneNumberController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSavePhoneNumbers:
    case kTaskMsgSavePhoneNumbersBefore:
      // Needs no category check, as reloadData reads the rows of the open tab whichever category
      // was saved.
      reloadData();
      return false;
    case kTaskMsgPhoneNumbers:
    case kTaskMsgPhoneNumbersBefore:
      handlePageReply(type, result, arg);
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

void PublicPhoneNumberController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The footer has already begun loading when this is called, so a refusal must end it again, here
  // after a short delay. The weak pointer covers a screen closed in the meantime: lock gives null
  // and nothing is done.
  if (isFirstRequest()) {
    std::weak_ptr<base::Object> weak = weak_from_this();
    base::MainLoop::current().performAfterDelay(weak, kRefusedLoadMoreDelay, [weak] {
      if (auto screen = std::static_pointer_cast<PublicPhoneNumberController>(weak.lock())) screen->stopLoading();
    });
    return;
  }
  requestPhoneNumbersBefore();
}

bool PublicPhoneNumberController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }

std::size_t PublicPhoneNumberController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return phoneInfoList_.size();
}

double PublicPhoneNumberController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return PublicPhoneCell::cellHeight();
}

std::shared_ptr<ui::TableViewCell> PublicPhoneNumberController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  // The cast gives null both for an empty reuse queue and for a cell of another class; a new cell
  // is made in either case.
  auto cell = std::dynamic_pointer_cast<PublicPhoneCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<PublicPhoneCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  if (indexPath.row < phoneInfoList_.size()) cell->loadData(*phoneInfoList_[indexPath.row]);
  return cell;
}

void PublicPhoneNumberController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The row is deselected first, so the highlight goes away even if the list has become shorter
  // and there is no number to dial.
  if (indexPath.row >= phoneInfoList_.size()) return;
  // On iOS the telprompt scheme asks the user to confirm before the call is placed. The number
  // goes into the address exactly as stored.
  ui::Application::sharedApplication().openURL(base::format("telprompt://%@", phoneInfoList_[indexPath.row]->mobile));
}
