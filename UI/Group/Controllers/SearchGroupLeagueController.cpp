/*
 * Adds a keyword search on top of an inherited organisation list. The search button and the
 * keyboard's return key each check the text and then meet in searchGroups, which copies it to
 * keyword_ and asks for the first page. Replies come back through handleMessage, which drops those
 * that do not answer the last request and passes the rest to the inherited takePage. Pulls reuse
 * keyword_ and requestIndex_, so they do nothing until isSearching_ records a first search.
 */
#include "UI/Group/Controllers/SearchGroupLeagueController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Models/OrganisationListPage.h"

BASE_REGISTER_CLASS(SearchGroupLeagueController, AllGroupsViewController)

SearchGroupLeagueController::SearchGroupLeagueController() { requestIndex_ = 0; }
SearchGroupLeagueController::~SearchGroupLeagueController() = default;

void SearchGroupLeagueController::requestAllDataList() {}

std::shared_ptr<ui::View> SearchGroupLeagueController::createHeadView() {
  const double width = kListWidth;
  auto header = ui::View::create(gfx::Rect(0, 0, width, 53));
  header->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
  auto field = ui::ImageView::create(gfx::Image::named("tabrin_group_search_field_bg_image"));
  field->setFrame(gfx::Rect(2, 5, 282, 32));
  field->setBackgroundColor(gfx::Color::clear());
  field->setUserInteractionEnabled(true);
  header->addSubview(field);
  const double buttonWidth = 63;
  auto button = ui::Button::create();
  // The button takes the right end of the 282-wide box: x = 282 - 63 = 219, full height 32. The
  // text field below starts at x = 6 with a width of 282 - 6 - 63 = 213, so it ends at 219 as well
  // and the two do not overlap.
  button->setFrame(gfx::Rect(field->frame().width() - buttonWidth, 0, buttonWidth, field->frame().height()));
  button->setBackgroundImage(gfx::Image::named("tabrin_group_search_btn_image"), ui::kControlStateNormal);
  button->setBackgroundColor(gfx::Color::clear());
  // Held weakly, so the handler stored in the button does not keep the controller alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<SearchGroupLeagueController>(weakSelf.lock())) self->searchCondition();
  }, ui::kControlEventTouchUpInside);
  field->addSubview(button);
  // The field is built once and kept in a member. If the head view is built again, the same field
  // moves into the new box with the text typed so far.
  if (!searchTextField_) {
    const double h = field->frame().height();
    searchTextField_ = ui::TextField::create(gfx::Rect(6, (h - 30) / 2, field->frame().width() - 6 - buttonWidth, 30));
    searchTextField_->setBackgroundColor(gfx::Color::clear());
    searchTextField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(
        std::static_pointer_cast<SearchGroupLeagueController>(shared_from_this())));
    searchTextField_->setFont(gfx::Font::systemFont(16));
    searchTextField_->setPlaceholder("请输入您要搜索的内容");
    searchTextField_->setReturnKeyType(ui::ReturnKeyType::Search);
    searchTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    searchTextField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  }
  field->addSubview(searchTextField_);
  auto rule = ui::View::create(gfx::Rect(0, 47, width, 1));
  rule->setBackgroundColor(gfx::Color::fromRGB255(213, 213, 213));
  rule->setAlpha(0.7);
  header->addSubview(rule);
  return header;
}

bool SearchGroupLeagueController::enteredTextIsCorrect(const std::optional<std::string>& text) {
  return StringExtends::enteredTextIsCorrect(text);
}

// Empty text gets its own hint here, while text of blanks only is reported as invalid. The
// button's path makes no such distinction and shows the invalid hint for both.
bool SearchGroupLeagueController::textFieldShouldReturn(ui::TextField& field) {
  const std::string& text = field.text();
  if (text.empty()) TabrinToast::show(kEmptyInputToast, true);
  else if (!enteredTextIsCorrect(text)) TabrinToast::show(kInvalidInputToast, true);
  else searchGroups();
  return true;
}

void SearchGroupLeagueController::searchCondition() {
  const std::string text = searchTextField_ ? searchTextField_->text() : std::string();
  if (enteredTextIsCorrect(text)) searchGroups();
  else TabrinToast::show(kInvalidInputToast, true);
}

void SearchGroupLeagueController::searchGroups() {
  // A new search, even during a load-more: the keyword as it stands, blanks included, from its
  // first page.
  keyword_ = searchTextField_ ? searchTextField_->text() : std::string();
  beginNewList();
  searchGroupByName(requestIndex_, kPageSize, keyword_);
  isSearching_ = true;
  if (searchTextField_ && searchTextField_->isEditing()) searchTextField_->resignFirstResponder();
}

// The page size argument is ignored: the URL carries kPageSize whatever the caller passes. The
// keyword is added after the placeholders are filled, so the percent signs of its encoding do not
// go through that substitution.
void SearchGroupLeagueController::searchGroupByName(int index, int, const std::string& name) {
  // "q" is form-encoded already, so it is joined as it stands.
  sendPageRequest(kTaskMsgGroupSearchPage,
                  ApiURL::user("/enterprise/1/group/search?verify=1&key=%@&index=%@&pageSize=%@",
                               {requestKey(), std::to_string(index), std::to_string(kPageSize)}) +
                      "&q=" + StringExtends::urlencode(name));
}

void SearchGroupLeagueController::requestMoreData() {
  // The next page of the keyword the list shows; guests page through results like everybody.
  if (!isSearching_) return;
  searchGroupByName(requestIndex_, kPageSize, keyword_);
  if (searchTextField_ && searchTextField_->isEditing()) searchTextField_->resignFirstResponder();
}

bool SearchGroupLeagueController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgGroupSearchByName && type != kTaskMsgGroupSearchPage) return false;
  if (result == 0) {
    const OrganisationListPage page(arg, currentSearchUrl());
    // A late reply to an earlier search leaves here before the loading flag is touched, so a
    // load-more still under way is not ended by it.
    if (!page.answersLastRequest()) return false;
    if (takePage(page.groups()) == 0) TabrinToast::show(kNoResultToast);
  }
  // Reached on failure as well, so a failed page ends the load-more too.
  setPullTableIsLoadingMore(false);
  return false;
}
