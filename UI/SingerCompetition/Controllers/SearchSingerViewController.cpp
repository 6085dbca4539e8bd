/*
 * Searches a contest's singers by name and lists them in a table with a load-more footer. The
 * button and the keyboard's search key both end in searchRegionList, which checks the text, keeps
 * the request in lastURL_ and sends it; a footer pull sends the same URL under a second message
 * type. handleMessage takes only replies to lastURL_, updates singerArray_ and isAll_, reloads the
 * table and ends the footer's loading. Choosing a row opens that singer's page. One of the init
 * methods should run first, since the activity type goes into each search URL.
 */
#include "UI/SingerCompetition/Controllers/SearchSingerViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SearchSingerCell.h"

BASE_REGISTER_CLASS(SearchSingerViewController, TabrinContainerController)

SearchSingerViewController::SearchSingerViewController() = default;
SearchSingerViewController::~SearchSingerViewController() = default;

void SearchSingerViewController::initWithActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType,
                                                  std::string activityTemplate) {
  dmActivity_ = std::move(activity);
  activityType_ = activityType;
  activityTemplate_ = std::move(activityTemplate);
  singerArray_.clear();
}

void SearchSingerViewController::initWithJS(const base::Value& argument) {
  // A template that was not passed becomes an empty string, instead of whatever description()
  // makes of an absent value.
  initWithActivity(argument["activity"].objectAs<DMTelecomActivity>(), argument["type"].intValue(),
                   argument["template"].isPresent() ? argument["template"].description() : std::string());
}

void SearchSingerViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SearchSingerViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SearchSingerViewController>(shared_from_this());
  contentView()->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 246));
  const gfx::Rect area = contentView()->contentArea().insetBy(10, 10);
  auto table = LoadMoreFooteredView::create(area, ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  // The width is handed over because the table is registered with the controller only at the end
  // of this method.
  table->setTableHeaderView(createHeadView(area.width()));
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
}

std::shared_ptr<ui::View> SearchSingerViewController::createHeadView(double width) {
  auto header = ui::View::create(gfx::Rect(0, 0, width, 42));
  header->setBackgroundColor(gfx::Color::clear());
  auto field = ui::ImageView::create();
  if (auto image = gfx::Image::named("telecom_activity_main_zone_bg_image"))
    field->setImage(image->resizable(gfx::EdgeInsets(20, 20, 20, 20)));
  // The 76 points are the left margin of 7, the gap of 6, the button's 56 and a right margin of 7.
  // At a width of 300 the field runs from 7 to 231 and the button from 237 to 293.
  field->setFrame(gfx::Rect(7, 8, width - 76, 26));
  // The text field lies inside this image view, and a parent with interaction switched off would
  // keep taps from reaching it.
  field->setUserInteractionEnabled(true);
  header->addSubview(field);

  auto self = std::static_pointer_cast<SearchSingerViewController>(shared_from_this());
  // The insets are 8 points at each side and 2 above and below: in a field 224 wide and 26 high,
  // the text field is 208 by 22.
  searchField_ = ui::TextField::create(gfx::Rect(8, 2, field->frame().width() - 16, 22));
  searchField_->setPlaceholder(kPlaceholder);
  searchField_->setFont(gfx::Font::systemFont(12));
  searchField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  searchField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  searchField_->setBackgroundColor(gfx::Color::clear());
  searchField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  field->addSubview(searchField_);

  auto button = ui::Button::create();
  button->setFrame(gfx::Rect(field->frame().maxX() + 6, 8, 56, 26));
  button->setBackgroundImage(gfx::Image::named("telecom_activity_search_user_btn_image"), ui::kControlStateNormal);
  // The screen's view tree holds the button, so a strong capture in the handler would close a
  // cycle and keep the screen alive.
  std::weak_ptr<SearchSingerViewController> weakSelf = self;
  button->addTarget(self, [weakSelf](ui::Control&) {
    if (auto screen = weakSelf.lock()) screen->searchRegionList();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(button);
  searchButton_ = button;
  return header;
}

// The result is both the request and the key its replies are matched by. For the name "li na" and
// type 2 it ends in "?name=li+na&type=2".
std::string SearchSingerViewController::searchURL(const std::string& name) const {
  // The name is form-encoded (a blank as "+"), so it is joined as it stands.
  return ApiURL::user("/telecom/activity/search") + "?name=" + StringExtends::urlencode(name) +
         base::format("&type=%d", activityType_);
}

void SearchSingerViewController::searchRegionList() {
  const std::string text = searchField_ ? searchField_->text() : std::string();
  // Rejected text stops here with lastURL_ untouched, so a later footer pull still continues the
  // previous search.
  if (!StringExtends::enteredTextIsCorrect(text)) {
    ui::AlertView::create(kAlertTitle, kBlankAlert, {}, kAlertButton)->show();
    return;
  }
  // The URL is stored before sending because handleMessage compares replies with it. Starting
  // another search with a different name makes replies to the earlier one count as outdated.
  lastURL_ = searchURL(text);
  sendMessage(kTaskMsgContestSearch, base::Value(lastURL_));
}

bool SearchSingerViewController::textFieldShouldReturn(ui::TextField&) {
  searchRegionList();
  return true;
}

bool SearchSingerViewController::textFieldShouldClear(ui::TextField&) {
  // Returning true lets the field clear itself first; the reload and the closing of the keyboard
  // follow after the delay. Clearing the text leaves singerArray_ alone, so the reload shows the
  // same singers.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kDelay, [this] {
    if (auto table = loadMoreTableView()) table->reloadData();
    hiddenKeyBoard();
  });
  return true;
}

void SearchSingerViewController::hiddenKeyBoard() {
  if (searchField_ && searchField_->isEditing()) searchField_->resignFirstResponder();
}

void SearchSingerViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The loading state is set before the request, so that the reply or the delayed call has a state
  // to end.
  setPullTableIsLoadingMore(true);
  requestMoreItemData();
}

void SearchSingerViewController::requestMoreItemData() {
  // Nothing searched yet, or everything shown: the footer's loading ends on its own a moment
  // later, so the user can pull again.
  if (isAll_ || lastURL_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kDelay, [this] { loadMoreDataToTable(); });
    return;
  }
  // The URL is the same as for the first search and names no page here. The message type is what
  // later tells handleMessage to add rows instead of replacing them.
  sendMessage(kTaskMsgContestSearchMore, base::Value(lastURL_));
}

void SearchSingerViewController::loadMoreDataToTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
  setPullTableIsLoadingMore(false);
}

void SearchSingerViewController::setPullTableIsLoadingMore(bool loading) {
  singer_lists::setFooterLoading(loadMoreTableView().get(), pullTableIsLoadingMore_, loading);
}

bool SearchSingerViewController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgContestSearch && type != kTaskMsgContestSearchMore) {
    return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
  // Replies to other requests, including an earlier search by this screen, are dropped before they
  // can touch the rows or the footer.
  if (lastURL_.empty() || arg["VxUploadModule_url"].stringValue() != lastURL_) return false;
  const bool further = type == kTaskMsgContestSearchMore;
  if (result != 0) {
    // A failure leaves the rows, isAll_ and lastURL_ as they were, so another pull can repeat the
    // request.
    TabrinToast::show(kFailureToast);
  } else {
    // The end-of-list mark is taken from each successful reply, even one without users, and
    // decides whether the next pull sends anything.
    isAll_ = arg["telecomUsers"]["all"].boolValue();
    const base::Value users = arg["telecomUsers"]["users"];
    if (users.isArray() && users.count() > 0) {
      // A new search replaces the rows, and a further page goes after them: ten singers followed
      // by a page of five make fifteen. An empty further page keeps the ten, while an empty new
      // search clears them.
      if (!further) singerArray_.clear();
      users.forEachItem([this](const base::Value& entry) {
        auto user = base::make<DMTelecomUser>();
        user->convertFromServerDictionary(entry);
        singerArray_.push_back(user);
      });
      // The keyboard closes only when singers arrived; after an empty result it stays up and the
      // name can be changed at once.
      hiddenKeyBoard();
    } else if (further) {
      TabrinToast::show(kNoMoreToast);
    } else {
      singerArray_.clear();
      TabrinToast::show(kNoneFoundToast);
    }
    if (auto table = loadMoreTableView()) table->reloadData();
  }
  // Success and failure both come through here, so the footer does not stay in its loading state
  // after an error.
  setPullTableIsLoadingMore(false);
  return false;
}

std::size_t SearchSingerViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return singerArray_.size();
}

std::shared_ptr<ui::TableViewCell> SearchSingerViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SearchSingerCell>(
      tableView.dequeueReusableCellWithIdentifier(SearchSingerCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<SearchSingerCell>(ui::TableViewCellStyle::Default, SearchSingerCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  if (indexPath.row < singerArray_.size()) cell->updateSingerData(singerArray_[indexPath.row]);
  return cell;
}

double SearchSingerViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The height comes from the cell class, so a change to the cell's layout needs no second change
  // here.
  return SearchSingerCell::cellHeight();
}

void SearchSingerViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The row is deselected in any case, but one that is no longer in the array opens nothing.
  if (indexPath.row >= singerArray_.size()) return;
  const auto& user = singerArray_[indexPath.row];
  // The page is found by its registered name at run time, so this file needs no include for it,
  // but the string must match the registration exactly. An unknown name, an instance of another
  // type or a missing navigation controller each end the method without opening a page.
  const base::Class* cls = base::Class::named("TelecomUserDetailController");
  auto page = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  auto nav = navigationController();
  if (!page || !nav) return;
  // The page has to get its arguments before it is pushed. The activity id comes from the chosen
  // singer's own record and not from dmActivity_, while the template is the one this screen was
  // opened with.
  page->initWithJS(base::Value::dictionary({{"telecomUser", base::Value(std::static_pointer_cast<base::Object>(user))},
                                            {"activityID", base::Value(user->activity_id)},
                                            {"activityTemplate", base::Value(activityTemplate_)},
                                            {"showRegion", base::Value(true)}}));
  // The search field gives up the keyboard, which would otherwise cover the player's page.
  if (auto* window = tableView.window()) window->endEditing(true);
  nav->pushViewController(page, true);
}
