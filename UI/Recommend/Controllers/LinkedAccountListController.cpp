#include "UI/Recommend/Controllers/LinkedAccountListController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Recommend/Models/FriendListPage.h"
#include "UI/Recommend/Views/BindFooterView.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"

BASE_REGISTER_ABSTRACT_CLASS(LinkedAccountListController, TabrinContainerController)

namespace {

struct LinkedAccountTab {
  const char* title;
  int type;
};
constexpr LinkedAccountTab kLinkedAccountTabs[] = {{"新浪", 2}, {"QQ", 1}, {"人人", 3}};

bool linkedAccountBound(int type) {
  auto account = DMAccount::currentAccount();
  return account && account->isBindWithThirdPartyAccountType(type);
}

}  // namespace

LinkedAccountListController::LinkedAccountListController() {
  for (auto& context : contextDicts_) context = base::Value::dictionary({});
}

LinkedAccountListController::~LinkedAccountListController() = default;

void LinkedAccountListController::setWeiBoType(int type) { weiBoType_ = type >= 1 && type <= 3 ? type : 2; }

base::Value LinkedAccountListController::contextDict(int type) const {
  return type >= 0 && type < 6 ? contextDicts_[type] : base::Value();
}

void LinkedAccountListController::buildServiceTabs() {
  const double width = contentView()->bounds().width();
  tabBar_ = ui::View::create(gfx::Rect(0, 0, width, kTabBarHeight));
  // Only the upper corners are rounded: the mask reaches 8 points below the strip.
  auto mask = ui::Layer::create();
  mask->setFrame(gfx::Rect(0, 0, width, kTabBarHeight + 8));
  mask->setBackgroundColor(gfx::Color::black());
  mask->setCornerRadius(8);
  tabBar_->layer().setMask(mask);
  contentView()->addSubview(tabBar_);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  ViewAdditions::addSubviewsLinedLayout(
      *tabBar_, tabBar_->bounds(), gfx::EdgeInsets{}, 0, 3, [&](int index, const gfx::Rect& frame, bool&) {
        const LinkedAccountTab& tab = kLinkedAccountTabs[index];
        auto button = base::make<SwitchButton>(frame);
        button->setTitle(tab.title, ui::kControlStateNormal);
        button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
        button->titleLabel()->setNumberOfLines(2);
        button->titleLabel()->setFont(gfx::Font::systemFont(14));
        button->setTag(tab.type);
        button->addTarget(
            weakSelf,
            [weakSelf](ui::Control& control) {
              if (auto self = std::static_pointer_cast<LinkedAccountListController>(weakSelf.lock()))
                self->actionSwitch(static_cast<SwitchButton&>(control));
            },
            ui::kControlEventTouchUpInside);
        if (tab.type == weiBoType_) {
          button->setSwitchSelected(true);
          selectedSwitchBtn_ = button;
        }
        return std::static_pointer_cast<ui::View>(button);
      });
}

void LinkedAccountListController::buildTable(const gfx::Rect& frame) {
  auto self = std::static_pointer_cast<LinkedAccountListController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(frame);
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->setBackgroundColor(clear);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
}

void LinkedAccountListController::buildBindFooter(const gfx::Rect& frame) {
  footer_ = base::make<BindFooterView>(frame);
  footer_->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  footer_->bindBtn()->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<LinkedAccountListController>(weakSelf.lock())) self->actionBind();
      },
      ui::kControlEventTouchUpInside);
  contentView()->addSubview(footer_);
}

void LinkedAccountListController::buildProgressHUD() {
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
}

void LinkedAccountListController::actionSwitch(SwitchButton& button) {
  if (selectedSwitchBtn_.get() == &button) return;
  if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
  selectedSwitchBtn_ = std::static_pointer_cast<SwitchButton>(button.shared_from_this());
  selectedSwitchBtn_->setSwitchSelected(true);
  store();
  finishLoading();
  weiBoType_ = button.tag();
  refreshUserList(restore());
  reloadTable();
}

void LinkedAccountListController::store() {
  LoadMoreTableFooterView* more = loadMoreTableView() ? loadMoreTableView()->loadMoreFooter().get() : nullptr;
  base::Value& context = contextDicts_[weiBoType_];
  context.set("recommendList", rows_);
  context.set("requestIndex", requestIndex_);
  context.set("isFirstRequest", isFirstRequest());
  context.set("loadMoreFooter_state", more ? more->state() : static_cast<int>(LoadMoreTableFooterView::kNormal));
  context.set("loadMoreFooter_noMoreData", more && more->noMoreData());
}

bool LinkedAccountListController::restore() {
  LoadMoreTableFooterView* more = loadMoreTableView() ? loadMoreTableView()->loadMoreFooter().get() : nullptr;
  const base::Value& context = contextDicts_[weiBoType_];
  if (context.count() == 0) {
    rows_ = base::Value::array();
    setIsFirstRequest(true);
    requestIndex_ = 0;
    if (more) {
      more->resetStates();
      more->setNoMoreData(false);
      more->setState(LoadMoreTableFooterView::kNormal);
    }
    return true;
  }
  rows_ = context["recommendList"].isArray() ? context["recommendList"] : base::Value::array();
  requestIndex_ = context["requestIndex"].intValue();
  setIsFirstRequest(context["isFirstRequest"].boolValue());
  if (more) {
    more->setState(context["loadMoreFooter_state"].intValue());
    more->setNoMoreData(context["loadMoreFooter_noMoreData"].boolValue());
  }
  return isFirstRequest();
}

void LinkedAccountListController::refreshUserList(bool request) {
  if (linkedAccountBound(weiBoType_)) {
    if (footer_) footer_->setHidden(true);
    if (request) requestPage();
    return;
  }
  if (footer_) {
    footer_->setHidden(false);
    footer_->setWeiboType(weiBoType_);
  }
}

void LinkedAccountListController::actionBind() {
  if (auto authoriser = AccountBindController::thirdPartyAuthoriser()) authoriser->authoriseForWeiboType(weiBoType_);
}

void LinkedAccountListController::doBindWithWeiboType(int type) {
  awaitingBind_ = true;
  bindingAccount_ = AccountBindController::sendOutsideBind(type);
}

bool LinkedAccountListController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return true; }

void LinkedAccountListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) { requestPage(); }

void LinkedAccountListController::sendPage(int messageType, const std::string& url) {
  ++pendingPages_[PagingTable::withoutPagingPart(url)];
  sendMessage(messageType, base::Value(url));
}

LinkedAccountListController::PageReply LinkedAccountListController::takePageReply(const base::Value& reply,
                                                                                  bool perService) {
  const std::string url = reply["VxUploadModule_url"].stringValue();
  auto it = pendingPages_.find(url);
  if (it == pendingPages_.end()) return PageReply::NotOurs;
  if (--it->second <= 0) pendingPages_.erase(it);
  if (!perService) return PageReply::Current;
  // "flag=2" must not pass for "flag=21": the number ends the URL or a parameter.
  const std::string flag = base::format("flag=%d", weiBoType_);
  const std::size_t at = url.find(flag);
  const std::size_t end = at == std::string::npos ? at : at + flag.size();
  const bool current = at != std::string::npos && (end == url.size() || url[end] == '&');
  return current ? PageReply::Current : PageReply::OtherService;
}

void LinkedAccountListController::takePage(const FriendListPage& page, const base::Value& rows) {
  setIsFirstRequest(false);
  requestIndex_ = page.index;
  rows.forEachItem([this](const base::Value& row) { rows_.append(row); });
  finishLoading();
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->setNoMoreData(page.all);
  reloadTable();
}

void LinkedAccountListController::pageFailed(int result) {
  finishLoading();
  if (result != 451) return;
  ResourceHandler::showToast(kExpiredToast);
  authExpired_ = true;
  authoriseAgain();
}

void LinkedAccountListController::finishLoading() {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void LinkedAccountListController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool LinkedAccountListController::boundToAuthorisedAccount() const {
  auto account = DMAccount::currentAccount();
  auto authoriser = AccountBindController::thirdPartyAuthoriser();
  if (!account || !authoriser) return false;
  const base::Value info = authoriser->thirdPartyAccountInfoForWeiboType(weiBoType_);
  return info["open_id"].isPresent() && account->isBindWithThirdPartyAccount(info["open_id"].stringValue(), weiBoType_);
}

void LinkedAccountListController::authoriseAgain() const {
  Global::sendMessageToRootController(kTaskMsgOutsideAccountLinked, weiBoType_, base::Value());
}

bool LinkedAccountListController::handleBindMessage(int type, int result, const base::Value& arg, bool& claimed) {
  switch (type) {
    case kTaskMsgOutsideAuthorized:
      if (!linkedAccountBound(result)) {
        if (progressHUB_) progressHUB_->show(true);
        doBindWithWeiboType(result);
        claimed = true;
      } else {
        claimed = authorisedWhileBound(result);
      }
      return true;
    case kTaskMsgUpdateResource: {
      // 700010 serves other features too: only the answer to this screen's binding counts.
      claimed = false;
      if (!awaitingBind_ || !AccountBindController::isOutsideBindAnswer(arg)) return true;
      awaitingBind_ = false;
      if (progressHUB_) progressHUB_->hide(true);
      if (result == 0) {
        if (auto account = DMAccount::currentAccount()) account->addBindAccount(bindingAccount_);
        ResourceHandler::showToast(kBoundToast);
        refreshUserList(true);
        claimed = true;
      } else if (const char* refusal = AccountBindController::outsideBindRefusal(result)) {
        ResourceHandler::showToast(refusal);
        claimed = true;
      }
      return true;
    }
    case kTaskMsgOutsideAccountLogin:
      // Never claimed: the root shows its own toast.
      claimed = false;
      if (progressHUB_) progressHUB_->hide(true);
      if (result == 0) refreshUserList(true);
      return true;
    default:
      return false;
  }
}
