/*
 * Runs one student search and shows its pages as a growing table. requestDic_ and listIndex_
 * determine each request; the reply comes back through handleMessage, which adds the students to
 * resultArray_, updates the total in the bar and reloads the table. Scrolling reaches the
 * load-more footer while footerActive holds, and a triggered footer raises listIndex_ and sends
 * the same criteria again. A selected row opens a screen for that student, and an empty result for
 * a numeric name can lead through an alert to the SMS composer.
 */
#include "UI/FindFriend/Controllers/SearchResultController.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/FindFriend/Models/StudentSearchCriteria.h"
#include "UI/FindFriend/Models/StudentSearchReply.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/Invite/Models/InviteMobile.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(SearchResultController, TabrinContainerController)

namespace {

// Sections need a view of their own for header and footer; a clear one lets the page background
// show between the rows.
std::shared_ptr<ui::View> searchResultGap() {
  auto gap = base::make<ui::View>(gfx::Rect());
  gap->setBackgroundColor(gfx::Color::clear());
  return gap;
}

}  // namespace

SearchResultController::SearchResultController() = default;

SearchResultController::~SearchResultController() = default;

// The deep copy keeps later changes to the caller's dictionary out of the following pages, which
// must all use the same criteria. Anything but a dictionary becomes an empty one, and paging
// starts again at page 0.
void SearchResultController::initWithData(const base::Value& criteria) {
  requestDic_ = criteria.isDictionary() ? criteria.deepCopy() : base::Value::dictionary({});
  resultArray_.clear();
  listIndex_ = 0;
}

// The whole argument is kept as the criteria, so requestDic_ also holds "inCourseContext" when the
// caller passed it.
void SearchResultController::initWithJS(const base::Value& argument) {
  initWithData(argument);
  inCourseContext_ = argument["inCourseContext"].boolValue();
}

// The frames set here are starting positions: parseResponseData moves both views once the width of
// the total is known. The label has no text until then.
void SearchResultController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  resultLabel_ = base::make<ui::Label>(gfx::Rect(205, 10, 100, 30));
  resultLabel_->setTextAlignment(gfx::TextAlignment::Right);
  resultLabel_->setTextColor(gfx::Color::white());
  resultLabel_->setFont(gfx::Font::systemFont(15));
  resultLabel_->setBackgroundColor(gfx::Color::clear());
  headBackground_ = ui::ImageView::create(gfx::Image::named("find_friend_search_result_head_bg"));
  headBackground_->setFrame(gfx::Rect(205, 7, 47, 40));
  headBackground_->setTag(kHeadBackgroundTag);
  if (auto bar = tabrinNavigationBar()) {
    // Added before the label, so that the picture lies behind the text.
    bar->addSubview(headBackground_);
    bar->addSubview(resultLabel_);
  }
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SearchResultController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SearchResultController>(shared_from_this());
  auto content = contentView();
  auto holder = base::make<ui::View>(content->contentArea());
  holder->setClipsToBounds(false);
  content->addSubview(holder);
  const gfx::Rect area = holder->bounds();
  // The table sticks out 5 points on each side of the holder, which is why the holder does not
  // clip its children.
  auto table = LoadMoreFooteredView::create(gfx::Rect(-5, 0, area.width() + 10, area.height()));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->setClipsToBounds(true);
  table->setBackgroundColor(clear);
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setScrollEnabled(true);
  // Data source and delegate are passed as weak pointers, because this screen owns the table
  // through its view and must not be kept alive by it.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  holder->addSubview(table);
  setLoadMoreTableView(table);
  // Replies are appended to resultArray_, so a second first-page request would list the same
  // students twice. The flag allows one such request per controller, even if viewDidLoad runs
  // again.
  if (!requested_) {
    requested_ = true;
    requestSearchFriendData();
  }
}

// The criteria are serialized anew for each page from the unchanged requestDic_; the page number
// is added later, in requestURL.
void SearchResultController::requestSearchFriendData() {
  sendRequestWithParameter(StudentSearchCriteria::serializeQueryParamater(requestDic_));
}

// The index counts pages, not rows: the third page asks for index=2&limit=30. Empty criteria text
// leaves the "parameter" key out altogether instead of sending it without a value.
std::string SearchResultController::requestURL(const std::string& parameter) const {
  // The Base64 text is one query value: its "+", "/" and "=" are escaped with the rest.
  const std::string index = std::to_string(listIndex_);
  const std::string limit = std::to_string(kPageSize);
  if (parameter.empty()) return ApiURL::user("/campus/student/search_new?index=%@&limit=%@", {index, limit});
  return ApiURL::user("/campus/student/search_new?parameter=%@&index=%@&limit=%@", {parameter, index, limit});
}

void SearchResultController::sendRequestWithParameter(const std::string& parameter) {
  sendMessage(kTaskMsgStudentSearch, base::Value(requestURL(parameter)));
}

// Handles the search reply alone and returns false on every path, for its own message as well as
// for others. The reply is merged first, since both the empty check and the table reload read
// resultArray_.
bool SearchResultController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgStudentSearch) return false;
  if (result != 0) {
    if (auto table = loadMoreTableView()) table->reloadData();
    finishLoading();
    TabrinToast::show(kTimeoutToast, true);
    --listIndex_;
    return false;
  }
  parseResponseData(arg);
  // This looks at the rows of all pages so far, so a later page without students does not bring up
  // the "not found" answer.
  if (resultArray_.empty()) {
    const std::string name = requestDic_["name"].isPresent() ? requestDic_["name"].stringValue() : std::string();
    // The empty check is needed because isAllNum is true for an empty text. Length does not
    // matter: "123" leads to the invitation, "123a" to the toast.
    if (!name.empty() && isAllNum(name)) {
      auto self = std::static_pointer_cast<SearchResultController>(shared_from_this());
      ui::AlertView::create(kInviteTitle, kInviteMessage, std::weak_ptr<ui::AlertViewDelegate>(self), kInviteCancel,
                            {kInviteConfirm})
          ->show();
    } else {
      TabrinToast::show(kNotFoundToast, true);
    }
  }
  if (auto table = loadMoreTableView()) table->reloadData();
  finishLoading();
  return false;
}

// Each reply replaces the total but adds to the rows. sum_ must be set from every page, because
// footerActive compares it with the pages asked for.
void SearchResultController::parseResponseData(const base::Value& reply) {
  const StudentSearchReply page = StudentSearchReply::parse(reply);
  sum_ = page.shownCount();
  if (resultLabel_) {
    resultLabel_->setText("共" + page.shownSum() + "个结果");
    auto measure = base::make<ui::Label>(gfx::Rect());
    // Measured at 18 points although the label draws at 15, which leaves some room beside the
    // text.
    measure->setFont(gfx::Font::systemFont(18));
    measure->setText(resultLabel_->text());
    // The label's right edge stays at x 305 and its width is capped at 120. A width of 80 puts the
    // label at x 225 and the background at x 180; the background is 50 wide, so it ends at 230 and
    // reaches 5 points under the label.
    const double width = std::min(120.0, measure->sizeThatFits(gfx::Size(120, 30)).width);
    resultLabel_->setFrame(gfx::Rect(305 - width, 10, width, 30));
    if (headBackground_) headBackground_->setFrame(gfx::Rect(305 - width - 45, 5, 50, 40));
  }
  resultArray_.insert(resultArray_.end(), page.students.begin(), page.students.end());
}

// Called after failures as well as successes, so the footer leaves its loading state either way.
void SearchResultController::finishLoading() {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// Accepts the ASCII digits 0 to 9; a sign, a space or a full-width digit makes it false. An empty
// text passes, so callers must check for that themselves.
bool SearchResultController::isAllNum(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string SearchResultController::inviteText() {
  return invite::smsInviteText();
}

// One section per student lets the section header and footer act as spacing: 3 + 1 points lie
// between two rows, so rows of 60 repeat every 64 points. The student's index is therefore
// indexPath.section, never indexPath.row.
std::size_t SearchResultController::numberOfSectionsInTableView(ui::TableView&) { return resultArray_.size(); }

std::size_t SearchResultController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> SearchResultController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  // The arrow and the selected background are set up once, when a cell is created; a reused cell
  // keeps them and gets just new person data below.
  auto cell = std::dynamic_pointer_cast<PersonInfoCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<PersonInfoCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    // A disclosure arrow without an action: the row itself opens the student.
    const auto& arrow = cell->functionBtn();
    arrow->setFrame(gfx::Rect(260, 21, 12.6, 18));
    arrow->setBackgroundImage(gfx::Image::named("setting_arrow_image"), ui::kControlStateNormal);
    arrow->setBackgroundImage(gfx::Image::named("setting_arrow_image"), ui::kControlStateHighlighted);
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->setFrame(cell->bounds());
    selected->setBackgroundColor(gfx::Color::clear());
    cell->setSelectedBackgroundView(selected);
  }
  if (indexPath.section < resultArray_.size()) cell->setPersonInfoWith(base::Value(resultArray_[indexPath.section]));
  return cell;
}

double SearchResultController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

double SearchResultController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 3; }

double SearchResultController::heightForFooterInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::View> SearchResultController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  return searchResultGap();
}

std::shared_ptr<ui::View> SearchResultController::viewForFooterInSection(ui::TableView&, std::size_t) {
  return searchResultGap();
}

// The row is deselected first, so it does not stay highlighted when one of the checks below
// returns early.
void SearchResultController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section >= resultArray_.size()) return;
  auto nav = navigationController();
  if (!nav) return;
  const auto& student = resultArray_[indexPath.section];
  if (inCourseContext_) {
    // The course table screen is found by its registered name, so this code needs no header for
    // it. If the name yields no view controller, nothing opens; there is no fallback to the
    // student's space.
    const base::Class* cls = base::Class::named("ClassListContainerController");
    auto screen = cls ? std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance()) : nullptr;
    if (auto container = std::dynamic_pointer_cast<TabrinContainerController>(screen)) {
      // The user id has to be handed over before the push, while the screen has not yet been
      // shown.
      container->initWithJS(base::Value::dictionary({{"user_id", student->user_id}}));
    }
    if (screen) nav->pushViewController(screen, true);
    return;
  }
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  nav->pushViewController(space, true);
}

// Counts the pages requested, not the rows received. With a total of 65, page 0 gives 65 > 30 and
// page 1 gives 65 > 60, so loading goes on; page 2 gives 65 > 90 and the footer stops. Exactly 30
// results need no second page.
bool SearchResultController::footerActive() const { return sum_ > (listIndex_ + 1) * kPageSize; }

// Without this check the footer would react to pulling at the end of a list that has no further
// page.
void SearchResultController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!footerActive()) return;
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void SearchResultController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (!footerActive()) return;
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

bool SearchResultController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return footerActive(); }

void SearchResultController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  pullPsCollectionViewDidTriggerLoadMore();
}

// The index goes up before the request, because requestURL reads listIndex_ to name the page.
void SearchResultController::pullPsCollectionViewDidTriggerLoadMore() {
  ++listIndex_;
  requestSearchFriendData();
}

// Index 1 is the confirm button, which follows cancel at index 0. A guest gets no composer: the
// refusal is broadcast to the controllers with this screen as its argument.
void SearchResultController::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  if (buttonIndex != 1) return;
  auto self = std::static_pointer_cast<SearchResultController>(shared_from_this());
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(self));
    return;
  }
  showMessageComposeViewController(self);
}

// Both checks come before the charge alert, so the user is not told about costs when no composer
// can follow. The recipient is the searched name, which on the path from the alert is known to be
// all digits.
void SearchResultController::showMessageComposeViewController(const std::shared_ptr<ui::ViewController>& presenter) {
  if (!ui::MessageComposeViewController::canSendText()) {
    TabrinWebView::showNoSmsAlert();
    return;
  }
  if (!presenter) return;
  TabrinWebView::showChargeAlert();
  auto composer = ui::MessageComposeViewController::create();
  auto self = std::static_pointer_cast<SearchResultController>(shared_from_this());
  composer->setMessageComposeDelegate(std::weak_ptr<ui::MessageComposeViewControllerDelegate>(self));
  if (requestDic_["name"].isPresent()) composer->setRecipients({requestDic_["name"].stringValue()});
  composer->setBody(inviteText());
  if (auto top = composer->topViewController()) top->setTitle(kComposerTitle);
  presenter->presentViewController(composer, true);
}

// A cancelled message shows no toast, but the composer is dismissed for every result. The
// dismissal goes to this screen, which clickedButtonAtIndex passes as the presenter.
void SearchResultController::didFinishWithResult(ui::MessageComposeViewController&, ui::MessageComposeResult result) {
  if (result == ui::MessageComposeResult::Failed) TabrinToast::show(kSendFailedToast);
  if (result == ui::MessageComposeResult::Sent) TabrinToast::show(kSentToast);
  dismissViewControllerAnimated(true);
}
